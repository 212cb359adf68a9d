#pragma once
// Registers the options screens' components with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerOptionsTypes(skid::ComponentRegistry& registry);
