#pragma once
// Registers the lap counter with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerRaceTypes(skid::ComponentRegistry& registry);
