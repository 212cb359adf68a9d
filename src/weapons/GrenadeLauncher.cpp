/*
 * Answers the "Shoot" message by firing from every launch point that is set, then stores the
 * reduced magazine. A shot reads the stored count, tries a refill and only then decides whether it
 * may fire, so the order of those calls matters.
 */
#include "weapons/GrenadeLauncher.hpp"

GrenadeLauncher::GrenadeLauncher() : WeaponLauncher(GrenadeAmmosKey, GrenadeBulletKey) {
    registerMessage("Shoot", &GrenadeLauncher::Shoot);
    registerMessage("ShowNotEnoughMessage", &GrenadeLauncher::ShowNotEnoughMessage);
}

void GrenadeLauncher::describe(skid::Fields& f) {
    f("TestMode", TestMode)("CapacityPerAmmo", CapacityPerAmmo)("AvailableBullets", AvailableBullets);
    f("ShootDelay", ShootDelay)("CurrentDelay", CurrentDelay)("GrenadeItemTemplate", GrenadeItemTemplate);
    f("SpawnPosition", SpawnPosition)("ShootSound", ShootSound)("ParticalShootFx", ParticalShootFx);
    f("PricePerAmmo", PricePerAmmo)("EmptyAmmoMessage", EmptyAmmoMessage)("MessageDelay", MessageDelay);
}

void GrenadeLauncher::Shoot() {
    if (CurrentDelay > 0)
        return;
    AvailableBullets = AvailableBulletsDB();
    refillIfEmpty();
    // TestMode fires even when the magazine is still empty after the refill.
    if (AvailableBullets <= 0 && !TestMode)
        return;
    // Reached only once the shot is going ahead, so a refused call does not start the rest.
    startRest();
    for (const auto& point : SpawnPosition) {
        if (!point)
            continue;
        spawnAt(GrenadeItemTemplate, *point, "GrenadeItemTemplate");
        muzzleFlash(*point, false);
    }
    playShootSound();
    ++shotsFired;
    // One grenade a shot, however many launch points fired it.
    storeBulletsAfterShot();
}

void GrenadeLauncher::ShowNotEnoughMessage() {
    startSequence(HideEmptyAmmoMessage());
}
