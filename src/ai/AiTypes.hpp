#pragma once
// Registers the CPU drivers' components with the scene loader: the route follower and its route
// marker, the driver, the difficulty table, the route trigger zones and the line-shift hook.
namespace skid {
class ComponentRegistry;
}

void registerAiTypes(skid::ComponentRegistry& registry);
