#pragma once
// Registers the progression types (the race set-up records, the player record panel, the car lock
// display and the ammunition shop) with the scene loader.
namespace skid {
class ComponentRegistry;
}

void registerProgressionTypes(skid::ComponentRegistry& registry);
