#pragma once
// Registers the track generator with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerTrackTypes(skid::ComponentRegistry& registry);
