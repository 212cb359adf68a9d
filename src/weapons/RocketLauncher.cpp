/*
 * Casts a ray from the launcher each frame and keeps the car it meets as the target, which Shoot
 * hands to each rocket it spawns. onStart has to come first: it finds the car the launcher rides
 * on, which decides both what the ray ignores and whether this launcher may move the marker. Shoot
 * does no aiming of its own, so a volley goes to whatever the last frame left in target.
 */
#include "weapons/RocketLauncher.hpp"

#include "core/MenuScene.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/CanvasMapping.hpp"
#include "platform/ui/UiLayout.hpp"
#include "vehicle/CarController.hpp"
#include "weapons/SightLine.hpp"

namespace {

// Starts at the object itself and climbs to the root, so the nearest car wins; nullptr means the
// launcher is mounted on no car.
CarController* carAbove(skid::SceneObject& object) {
    for (skid::SceneObject* o = &object; o; o = o->parent()) {
        if (auto* car = o->getComponent<CarController>())
            return car;
    }
    return nullptr;
}

// The race manager hides the marker while it sets up the cars, so it is looked for among inactive
// objects as well.
skid::SceneObject* findTagged(const skid::Scene& scene, std::string_view tag) {
    if (skid::SceneObject* active = scene.findWithTag(tag))
        return active;
    // Reached only when no active object has the tag. Objects already being destroyed are passed
    // over, or the launcher would hold a marker that is about to go.
    for (skid::SceneObject* o : scene.allObjects()) {
        if (o->compareTag(tag) && !o->isBeingDestroyed())
            return o;
    }
    return nullptr;
}

}  // namespace

RocketLauncher::RocketLauncher() : WeaponLauncher(RocketAmmosKey, RocketBulletKey) {
    registerMessage("Shoot", &RocketLauncher::Shoot);
}

void RocketLauncher::describe(skid::Fields& f) {
    f("crosshair", crosshair)("screenPos", screenPos)("targetAvailable", targetAvailable)("target", target);
    f("TestMode", TestMode)("CapacityPerAmmo", CapacityPerAmmo)("AvailableBullets", AvailableBullets);
    f("ShootDelay", ShootDelay)("CurrentDelay", CurrentDelay)("RocketItemTemplate", RocketItemTemplate);
    f("SpawnPosition", SpawnPosition)("ShootSound", ShootSound)("ParticalShootFx", ParticalShootFx);
    f("PricePerAmmo", PricePerAmmo)("BulletsPerBurst", BulletsPerBurst)("delayinperBullet", delayinperBullet);
    f("EmptyAmmoMessage", EmptyAmmoMessage)("MessageDelay", MessageDelay)("camera", camera);
}

void RocketLauncher::onStart() {
    if (menuLoaded())
        return;
    car_ = carAbove(object());
    // Kept apart from car_, which can become empty later: a launcher whose car is gone must not
    // pass for a turret and take over the marker.
    onCar_ = car_.get() != nullptr;
    if (!ownsMarker())
        return;
    // References set in the scene win; the tag searches only fill in empty ones.
    if (!crosshair)
        crosshair = findTagged(scene(), "Crosshair");
    if (!camera) {
        if (skid::SceneObject* cam = scene().findWithTag("CarCamera"))
            camera = cam->getComponent<skid::Camera>();
    }
    if (crosshair)
        crosshair->setActive(targetAvailable);
}

void RocketLauncher::onFrame() {
    if (menuLoaded())
        return;
    auto* physics = scene().findSystem<skid::PhysicsWorld>();
    if (!physics)
        return;
    const skid::SceneObject* ownCar = car_ ? &car_->object() : nullptr;
    const skid::Vec3 origin = transform().position();
    const skid::Vec3 direction = transform().forward();
    const CarSighting seen = lookForCar(scene(), *physics, origin, direction, ownCar);
    if (seen.car) {
        // The collider's own object: a car's body collider is a better point to home on than its
        // origin down at the road.
        skid::SceneObject* car = seen.car->object;
        if (ownsMarker() && crosshair)
            placeMarker(*car);
        target = car;
        return;
    }
    // Anything but a car in the sight line keeps the last car aimed at; an empty one lets go of it.
    const bool markerShown = ownsMarker() && crosshair && crosshair->activeSelf();
    // With no target held and no marker showing there is nothing to let go of, which saves the
    // second cast below.
    if (!target && !markerShown)
        return;
    // The look for cars may stop short and leave seen.blocked unknown, and only then is the line
    // cast again. lastBlock_ keeps that cast short: blocked at 40 last time, it first tries 40 ×
    // 1.25 + 0.5 = 50.5, and goes the full length only on a miss.
    const bool blocked =
        seen.blocked ? *seen.blocked : sightLineBlocked(*physics, origin, direction, ownCar, lastBlock_);
    // The marker stays where it was last placed, as it is moved only while a car is in sight.
    if (blocked)
        return;
    if (markerShown)
        crosshair->setActive(false);
    target = nullptr;
}

void RocketLauncher::Shoot() {
    skid::Log::debug("Shoot Received");
    if (CurrentDelay > 0 || !TestMode || !target)
        return;
    // Closes the launcher before anything is spawned, so a second Shoot during the rest is turned
    // away as long as ShootDelay is above 0.
    startRest();
    for (const auto& point : SpawnPosition) {
        if (!point)
            continue;
        // The message is what sets the rocket moving. Without a template spawnAt gives nullptr and
        // there is nobody to tell, but the flash, the sound and the count still follow.
        if (skid::SceneObject* rocket = spawnAt(RocketItemTemplate, *point, "RocketItemTemplate"))
            scene().sendMessage(*rocket, "SetTarget", target);
        muzzleFlash(*point, false);
    }
    playShootSound();
    ++shotsFired;
}

bool RocketLauncher::menuLoaded() const {
    return menuSceneIsLoaded(*this);
}

bool RocketLauncher::ownsMarker() const {
    // On player 2's car this is false, so that launcher still aims and fires but leaves the marker
    // alone.
    return !onCar_ || (car_ && car_->playerNumber == 1);
}

void RocketLauncher::placeMarker(const skid::SceneObject& car) {
    if (!crosshair->activeSelf())
        crosshair->setActive(true);
    // Without a camera the marker is shown but keeps its old place.
    if (!camera)
        return;
    screenPos = camera->worldToScreen(car.transform().position());
    // The camera gives screen pixels; the HUD is laid out on the reference canvas.
    const skid::CanvasMapping mapping(camera->screenWidth(), camera->screenHeight());
    skid::UiLayout::movePivotTo(*crosshair, mapping.screenToCanvas({screenPos.x, screenPos.y}));
}
