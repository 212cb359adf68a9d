#pragma once
// Registers the chase camera, the minimap and the race HUD with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerPresentationTypes(skid::ComponentRegistry& registry);
