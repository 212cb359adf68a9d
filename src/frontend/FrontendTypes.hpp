#pragma once
// Registers the front end's components with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerFrontendTypes(skid::ComponentRegistry& registry);
