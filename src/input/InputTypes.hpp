#pragma once
// Registers the input types (the defaults asset and its scene holder) with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerInputTypes(skid::ComponentRegistry& registry);
