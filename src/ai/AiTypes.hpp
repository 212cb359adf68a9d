#pragma once
// Registers the route follower and its route marker with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerAiTypes(skid::ComponentRegistry& registry);
