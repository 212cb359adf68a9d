#pragma once
// Registers the progression types (the race set-up records) with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerProgressionTypes(skid::ComponentRegistry& registry);
