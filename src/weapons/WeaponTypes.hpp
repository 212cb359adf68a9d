#pragma once
// The weapons' scene types: launchers, projectiles and the self-removing effect.
namespace skid {
class ComponentRegistry;
}

void registerWeaponTypes(skid::ComponentRegistry& registry);
