#pragma once
// Registers the game core's components (race manager, countdown, pause, title page, scene loading)
// with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerCoreTypes(skid::ComponentRegistry& registry);
