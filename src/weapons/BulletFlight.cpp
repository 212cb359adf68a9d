/*
 * Moves a bullet forward every frame and removes it at its first solid contact or when its
 * lifetime runs out. onStart schedules the timed removal; a hit jolts a car, leaves the impact
 * effect and removes the object sooner.
 */
#include "weapons/BulletFlight.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RigidBody.hpp"

void BulletFlight::describe(skid::Fields& f) {
    f("Speed", Speed)("LifeTimeInSeconds", LifeTimeInSeconds)("HitUpForce", HitUpForce)("HitTorque",
                                                                                        HitTorque);
    f("impactEffect", impactEffect);
}

void BulletFlight::onStart() {
    // With the default values, 20 units a second for 0.8 seconds, a bullet flies about 16 units.
    scene().destroy(object(), LifeTimeInSeconds);
}

void BulletFlight::onFrame() {
    transform().translate({0, 0, Speed * scene().time().deltaTime()}, skid::Space::Self);
}

void BulletFlight::onVolumeEntered(skid::Collider& other) {
    // Route volumes, roof boxes and other bullets let it through.
    if (other.isTrigger || hit_)
        return;
    // Set at once so that a second collider touched before the object is gone adds no further jolt
    // or effect.
    hit_ = true;
    skid::RigidBody* body = other.attachedBody();
    if (body && body->object().compareTag("Car")) {
        body->addForce({0, HitUpForce, 0});
        body->addTorque({0, HitTorque, 0});
    }
    const skid::Transform& at = transform();
    if (impactEffect)
        scene().instantiate(*impactEffect, at.position(), at.rotation());
    scene().destroy(object());
}
