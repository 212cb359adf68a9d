/*
 * Adds each new rocket to LiveRockets and leaves it standing until a SetTarget message arrives.
 * From then on every frame turns first and moves second, so the step follows the new heading;
 * isDestroyed ends both.
 */
#include "weapons/Rocket.hpp"

#include "platform/engine/Scene.hpp"
#include "weapons/LiveRockets.hpp"

Rocket::Rocket() {
    registerMessage("SetTarget", &Rocket::SetTarget);
}

void Rocket::describe(skid::Fields& f) {
    f("Speed", Speed)("LifeTimeInSeconds", LifeTimeInSeconds)("isDestroyed", isDestroyed);
    f("explosionEffect", explosionEffect)("explosionClip", explosionClip)("target", target)("isStarted",
                                                                                            isStarted);
}

void Rocket::onCreate() {
    scene().system<LiveRockets>().add(*this);
}

void Rocket::onFrame() {
    if (isDestroyed || !isStarted)
        return;
    const float dt = scene().time().deltaTime();
    skid::Transform& t = transform();
    if (target) {
        const skid::Quat wanted = skid::Quat::lookRotation(target->transform().position() - t.position());
        // With Speed 20 and a frame of 0.02 s this makes 0.4 of the turn still left, and the move
        // below covers 0.4 units.
        t.setRotation(skid::Quat::slerp(t.rotation(), wanted, Speed * dt));
    }
    t.setPosition(t.position() + t.forward() * dt * Speed);
}

void Rocket::SetTarget(skid::Ref<skid::SceneObject> newTarget) {
    // An empty target starts the flight too, just without homing.
    isStarted = true;
    target = newTarget;
}
