#pragma once
// Registers the chase camera with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerPresentationTypes(skid::ComponentRegistry& registry);
