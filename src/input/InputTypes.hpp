#pragma once
// Registers the input types (bindings defaults, the pause watcher, the touch controls) with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerInputTypes(skid::ComponentRegistry& registry);
