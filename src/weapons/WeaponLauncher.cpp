/*
 * Keeps the ammunition counts and the shared steps of a shot for the launchers built on it. Each
 * counter read or write first asks drawsOnStore, which sends it either to the settings store or to
 * this launcher's own race supply. AvailableBullets is a working copy: it is loaded from the
 * counter, perhaps refilled, and written back one lower after the shot. The rest and the message
 * hiding run as timed sequences beside the frame code.
 */
#include "weapons/WeaponLauncher.hpp"

#include <string>

#include "ai/CarAI.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "vehicle/CarController.hpp"

namespace {

constexpr int kDefaultBullets = 5;
constexpr float kMuzzleFlashSeconds = 1;

}  // namespace

int WeaponLauncher::AvailableAmmo() {
    return readCounter(ammoKey_, DefaultAmmoUnits);
}

int WeaponLauncher::AvailableBulletsDB() {
    return readCounter(bulletKey_, kDefaultBullets);
}

skid::TimedSequence WeaponLauncher::DelayShoot() {
    // The length is taken from CurrentDelay as the wait begins, so a caller has to set it before
    // starting this sequence.
    co_await skid::seconds(CurrentDelay);
    CurrentDelay = 0;
}

int WeaponLauncher::shotsFiredBelow(const skid::SceneObject& car) {
    int total = 0;
    for (const WeaponLauncher* launcher : car.getComponentsInChildren<WeaponLauncher>(true))
        total += launcher->shotsFired;
    return total;
}

void WeaponLauncher::refillIfEmpty() {
    // With no unit left AvailableBullets stays at 0 or below, and it is for the caller to refuse
    // the shot.
    if (AvailableBullets > 0)
        return;
    const int ammos = AvailableAmmo();
    if (ammos >= 1) {
        // Only the working copy is filled here; the bullet counter still holds its old value until
        // storeBulletsAfterShot.
        AvailableBullets = CapacityPerAmmo;
        writeCounter(ammoKey_, ammos - 1);
    }
}

void WeaponLauncher::storeBulletsAfterShot() {
    if (!TestMode)
        writeCounter(bulletKey_, AvailableBullets - 1);
}

void WeaponLauncher::startRest() {
    CurrentDelay = ShootDelay;
    startSequence(DelayShoot());
}

skid::SceneObject* WeaponLauncher::spawnAt(const skid::Ref<skid::SceneObject>& templ,
                                           skid::SceneObject& point, std::string_view templateField) {
    if (!templ) {
        if (!warnedTemplate_) {
            skid::Log::warning("Zorvel : " + std::string(typeName()) + " on '" + object().name() +
                               "' has no " + std::string(templateField) + "; it fires nothing");
            warnedTemplate_ = true;
        }
        return nullptr;
    }
    const skid::Transform& at = point.transform();
    return &scene().instantiate(*templ, at.position(), at.rotation());
}

void WeaponLauncher::muzzleFlash(skid::SceneObject& point, bool follow) {
    if (!ParticalShootFx)
        return;
    const skid::Transform& at = point.transform();
    // As a child of the point the effect moves along with the launcher; without a parent it stays
    // where the shot went off.
    skid::SceneObject& fx =
        scene().instantiate(*ParticalShootFx, at.position(), at.rotation(), follow ? &point : nullptr);
    scene().destroy(fx, kMuzzleFlashSeconds);
}

void WeaponLauncher::playShootSound() {
    if (!ShootSound.empty())
        skid::AudioSource::playClipAtPoint(scene(), ShootSound, transform().position());
}

skid::TimedSequence WeaponLauncher::HideEmptyAmmoMessage() {
    co_await skid::seconds(MessageDelay);
    // Checked after the wait, since the message object may have gone in the meantime.
    if (EmptyAmmoMessage)
        EmptyAmmoMessage->setActive(false);
}

bool WeaponLauncher::drawsOnStore() const {
    for (const skid::SceneObject* o = &object(); o; o = o->parent()) {
        if (!o->compareTag("Car"))
            continue;
        // The stored ammunition is player 1's, bought in his shop: player 2 and the CPU cars race
        // on a supply of their own.
        const auto* car = o->getComponent<CarController>();
        // The nearest object tagged Car settles it. One without a CarController still draws on the
        // store unless the AI drives it.
        return !CarAI::drives(*o) && (!car || car->playerNumber == 1);
    }
    return true;
}

// Hands out a reference so that writeCounter can assign through it. For a gun outside test mode
// with 3 loaded shots and a CapacityPerAmmo of 5, the counter runs 3, 2, 1, 0, then the single
// unit loads 5 more: 8 bursts in all.
int& WeaponLauncher::raceCounter(std::string_view key) {
    if (!raceSupplyFilled_) {
        // Taken at the first shot, while AvailableBullets still holds the scene's value.
        raceBullets_ = AvailableBullets;
        raceAmmos_ = DefaultAmmoUnits;
        raceSupplyFilled_ = true;
    }
    return key == ammoKey_ ? raceAmmos_ : raceBullets_;
}

int WeaponLauncher::readCounter(std::string_view key, int fallback) {
    if (!drawsOnStore())
        return raceCounter(key);
    skid::SettingsStore* store = context().store;
    // Every read gives the fallback again, because writeCounter drops its value when there is no
    // store.
    if (!store) {
        if (!warnedStore_) {
            skid::Log::warning("Zorvel : no settings store; " + std::string(typeName()) +
                               " counts from the default ammunition and stores nothing");
            warnedStore_ = true;
        }
        return fallback;
    }
    const std::optional<skid::SettingValue> value = store->find(key);
    if (!value) {
        store->setInt(key, fallback);
        return fallback;
    }
    // Only a 32-bit integer passes as a count; a value of another type falls through to the 0
    // below.
    if (const auto* n = std::get_if<std::int32_t>(&*value))
        return *n;
    // A damaged counter counts as empty rather than as a fresh supply.
    bool& warned = key == ammoKey_ ? warnedAmmoValue_ : warnedBulletValue_;
    // Each counter has its own flag, so a bad value in one does not silence the warning about the
    // other.
    if (!warned) {
        skid::Log::warning("Stored '" + std::string(key) + "' holds a " +
                           skid::settingTypeName(skid::typeOf(*value)) + ", not a count; read as 0");
        warned = true;
    }
    return 0;
}

void WeaponLauncher::writeCounter(std::string_view key, int value) {
    // Makes the same choice as readCounter, so a count goes back to the supply it came from.
    if (!drawsOnStore())
        raceCounter(key) = value;
    else if (skid::SettingsStore* store = context().store)
        store->setInt(key, value);
}
