#include "weapons/Projectile.hpp"

#include <algorithm>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "vehicle/CarOf.hpp"

Projectile::Projectile() {
    registerMessage("DestroyThis", &Projectile::DestroyThis);
}

void Projectile::onStart() {
    startSequence(Lifetime(), "Lifetime");
}

skid::TimedSequence Projectile::Lifetime() {
    if (isDestroyed)
        co_return;
    co_await skid::seconds(LifeTimeInSeconds);
    if (!isDestroyed)
        DestroyThis();
}

void Projectile::onVolumeEntered(skid::Collider& other) {
    // The race's own volumes (start line, route zones, a car's roof box) and other projectiles are
    // invisible to the player; only solid things set a projectile off.
    if (other.isTrigger)
        return;
    // Every car touched in the step of the explosion is thrown; nothing touched later is.
    if (isDestroyed && physicsSteps() != explodedAtStep_)
        return;
    push(other);
    if (!isDestroyed)
        DestroyThis();
}

void Projectile::DestroyThis() {
    if (isDestroyed)
        return;
    isDestroyed = true;
    explodedAtStep_ = physicsSteps();
    const skid::Transform& at = transform();
    if (explosionEffect)
        scene().instantiate(*explosionEffect, at.position(), at.rotation());
    if (!explosionClip.empty())
        skid::AudioSource::playClipAtPoint(scene(), explosionClip, at.position());
    // Inside a physics step the other contacts of that step still have to arrive, and an object
    // asked to go hears nothing more; it goes once the step is over.
    if (scene().time().inFixedStep)
        startSequence(RemoveAfterStep());
    else
        scene().destroy(object());
}

skid::TimedSequence Projectile::RemoveAfterStep() {
    co_await skid::nextFrame();
    scene().destroy(object());
}

void Projectile::push(skid::Collider& other) {
    if (!carOf(other))
        return;
    skid::RigidBody* body = other.attachedBody();
    if (!body) {
        skid::Log::warning("Zorvel : '" + other.object().name() +
                           "' is tagged Car but has no RigidBody to throw");
        return;
    }
    // A car touches with several colliders at once; it is thrown once.
    const bool done = std::any_of(pushed_.begin(), pushed_.end(), [&](const auto& b) { return b == body; });
    if (done)
        return;
    pushed_.emplace_back(body);
    body->addForce({0, kHitUpForce, 0});
    body->addTorque({0, kHitUpTorque, 0});
}

std::uint64_t Projectile::physicsSteps() const {
    const auto* physics = scene().findSystem<skid::PhysicsWorld>();
    return physics ? physics->stepCount() : 0;
}
