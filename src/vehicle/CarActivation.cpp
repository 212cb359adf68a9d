// The car's pause toggle, and hiding and re-showing it around a respawn: it comes back only once
// no other car stands where it reappears.
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "vehicle/CarController.hpp"

void CarController::Pause() {
    skid::AudioSource* sounds[] = {audio_.get(), objSkid_Sound.get(), obj_CarImpact_Sound.get()};
    if (!b_Pause) {
        if (rb) {
            tmpVelocity = rb->velocity();
            rb->setKinematic(true);
        }
        for (auto* sound : sounds) {
            if (sound)
                sound->pause();
        }
        b_Pause = true;
        return;
    }
    b_Pause = false;
    for (auto* sound : sounds) {
        if (sound)
            sound->unpause();
    }
    // A respawning car stays kinematic; its activation makes it dynamic again.
    if (!b_CarIsRespawning && rb) {
        rb->setKinematic(false);
        rb->setVelocity(tmpVelocity);
    }
}

void CarController::setCarPartsActive(bool active) {
    for (auto& wheel : RayCastWheels) {
        if (wheel)
            wheel->setActive(active);
    }
    for (auto* part : {&Capsule_Rear, &Capsule_Front, &BodyCollider}) {
        if (*part)
            (*part)->setActive(active);
    }
    if (ColliderCarOnBack)
        ColliderCarOnBack->setEnabled(active);
    if (Grp_BodyPlusBlobShadow)
        Grp_BodyPlusBlobShadow->setActive(active);
}

void CarController::DeactivateCar() {
    if (rb)
        rb->setKinematic(true);
    setCarPartsActive(false);
}

void CarController::ActivateCar() {
    startSequence("I_ActivateCar");
}

int CarController::otherCarsOnMySpot() const {
    int count = 0;
    const skid::Vec3 halfExtents{0.1f, 1, 1.5f};
    for (skid::Collider* c :
         physics().overlapBox(transform().position(), halfExtents, transform().rotation())) {
        // A car's colliders sit on its parts; the car is the object carrying their body.
        const skid::RigidBody* body = c->attachedBody();
        const skid::SceneObject& owner = body ? body->object() : c->object();
        if (owner.compareTag("Car") && &owner != &object())
            ++count;
    }
    return count;
}

skid::TimedSequence CarController::I_ActivateCar() {
    bool blocked = true;
    for (;;) {
        // While paused nobody moves, so the check waits for the race to go on.
        if (!b_Pause && otherCarsOnMySpot() == 0)
            blocked = false;
        co_await skid::nextFrame();
        if (!blocked)
            break;
    }
    if (rb)
        rb->setKinematic(false);
    setCarPartsActive(true);
}
