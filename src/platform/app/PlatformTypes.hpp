#pragma once
// Registers every platform component type (route, audio, render, ui, physics) with the scene loader:
// the one list of what scene files may name besides the game's own types.
namespace skid {

class ComponentRegistry;

void registerPlatformTypes(ComponentRegistry& registry);

}  // namespace skid
