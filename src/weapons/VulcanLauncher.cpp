/*
 * Fires bursts as a timed sequence. Shoot loads the counter into AvailableBullets, refills it if
 * empty and starts ShootVulcan, which spreads the volleys over time, then starts the rest and
 * writes the count back. CurrentDelay is the gate: above 0 it turns new shots away.
 */
#include "weapons/VulcanLauncher.hpp"

#include "platform/engine/Log.hpp"

namespace {

constexpr float kBarrelTurnDegrees = 10;

}  // namespace

VulcanLauncher::VulcanLauncher() : WeaponLauncher(VulcanAmmosKey, VulcanBulletKey) {
    registerMessage("Shoot", &VulcanLauncher::Shoot);
    registerMessage("ShowNotEnoughMessage", &VulcanLauncher::ShowNotEnoughMessage);
}

void VulcanLauncher::describe(skid::Fields& f) {
    f("TestMode", TestMode)("CapacityPerAmmo", CapacityPerAmmo)("AvailableBullets", AvailableBullets);
    f("ShootDelay", ShootDelay)("CurrentDelay", CurrentDelay)("BulletItemTemplate", BulletItemTemplate);
    f("SpawnPosition", SpawnPosition)("Rotators", Rotators)("ShootSound", ShootSound);
    f("ParticalShootFx", ParticalShootFx)("PricePerAmmo", PricePerAmmo)("BulletsPerBurst", BulletsPerBurst);
    f("delayinperBullet", delayinperBullet)("EmptyAmmoMessage", EmptyAmmoMessage)("MessageDelay",
                                                                                  MessageDelay);
}

void VulcanLauncher::Shoot() {
    skid::Log::debug("Shoot Received");
    if (CurrentDelay > 0)
        return;
    // The order matters, as the refill looks at the value just loaded. With 0 shots, 2 units and a
    // CapacityPerAmmo of 5, this loads 5, leaves 1 unit, and the burst later stores 4.
    AvailableBullets = AvailableBulletsDB();
    refillIfEmpty();
    startSequence(ShootVulcan(), "ShootVulcan");
}

void VulcanLauncher::ShowNotEnoughMessage() {
    startSequence(HideEmptyAmmoMessage());
}

skid::TimedSequence VulcanLauncher::ShootVulcan() {
    skid::Log::debug("Shoot Corotine Started");
    // Leaves before the gate closes, so an empty launcher takes no rest, makes no sound and counts
    // no shot.
    if (AvailableBullets <= 0 && !TestMode)
        co_return;
    // Closed from the first bullet; the rest only starts once the burst is over.
    CurrentDelay = ShootDelay;
    ++shotsFired;
    for (int i = 0; i < BulletsPerBurst; ++i) {
        volley();
        playShootSound();
        co_await skid::seconds(delayinperBullet);
    }
    // With 5 volleys 0.25 s apart, the last goes off after about 1 s and the rest begins at about
    // 1.25 s.
    startSequence(DelayShoot());
    storeBulletsAfterShot();
}

void VulcanLauncher::volley() {
    for (const auto& point : SpawnPosition) {
        if (!point)
            continue;
        spawnAt(BulletItemTemplate, *point, "BulletItemTemplate");
        muzzleFlash(*point, true);
        // Inside the launch point loop, so the barrels turn once per filled point: two points give
        // 20 degrees a volley.
        for (const auto& barrel : Rotators) {
            if (!barrel)
                continue;
            skid::Vec3 angles = barrel->transform().eulerAngles();
            angles.z += kBarrelTurnDegrees;
            barrel->transform().setEulerAngles(angles);
        }
    }
}
