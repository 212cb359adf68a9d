/*
 * Adds the weapon components to the registry that an asset library is built with, so that scenes
 * can hold them; a new weapon component needs its own line here.
 */
#include "weapons/WeaponTypes.hpp"

#include "platform/content/ComponentRegistry.hpp"
#include "weapons/BulletFlight.hpp"
#include "weapons/GrenadeItem.hpp"
#include "weapons/GrenadeLauncher.hpp"
#include "weapons/Rocket.hpp"
#include "weapons/RocketLauncher.hpp"
#include "weapons/VulcanItem.hpp"
#include "weapons/VulcanLauncher.hpp"
#include "weapons/destroy.hpp"

void registerWeaponTypes(skid::ComponentRegistry& registry) {
    // WeaponLauncher has no line: it is only a base, with a protected constructor.
    registry.registerType<RocketLauncher>();
    registry.registerType<GrenadeLauncher>();
    registry.registerType<VulcanLauncher>();
    registry.registerType<Rocket>();
    registry.registerType<GrenadeItem>();
    registry.registerType<VulcanItem>();
    registry.registerType<BulletFlight>();
    registry.registerType<destroy>();
}
