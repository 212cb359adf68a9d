/*
 * Turns calls on the component into operations on its live Bullet body. Vector writers first
 * reject non-finite input, then obtain the body through ready(), which brings pending changes and
 * directly written fields up to date, and then act on it. Velocity, force and torque calls do
 * nothing without a live body or while it is kinematic. Placement getters fall back to the
 * object's transform when there is no live body.
 */
#include "platform/physics/RigidBody.hpp"

#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/WorldCore.hpp"

namespace skid {
namespace {

// One line per body is enough to find the caller; a bad value often repeats every step.
bool accept(const RigidBody& body, Vec3 v, const char* what, bool& warned) {
    if (isFinite(v))
        return true;
    // The flag is shared by every input of this body, so a bad force also silences a later warning
    // about a bad velocity or rotation.
    if (!warned)
        Log::warning("RigidBody on '" + body.object().name() + "': " + what +
                     " is not a finite vector; ignored (reported once per body)");
    warned = true;
    return false;
}

}  // namespace

RigidBody::~RigidBody() {
    if (world_)
        world_->removeBody(*this);
}

void RigidBody::describe(Fields& f) {
    f("mass", mass)("isKinematic", isKinematic)("useGravity", useGravity)("freezeRotation", freezeRotation);
}

void RigidBody::onEnabled() {
    scene().system<PhysicsWorld>().core().addBody(*this);
}

void RigidBody::onDisabled() {
    if (world_)
        world_->removeBody(*this);
}

// Getters come through here too, so even reading a velocity can flush the world and apply fields.
// entry_ is read only after the flush, since a rebuild may change it, and fields are applied last
// so that callers test the current kinematic state.
BodyEntry* RigidBody::ready() const {
    if (!world_)
        return nullptr;
    world_->flush();
    BodyEntry* e = entry_;
    if (!e || !e->rb)
        return nullptr;
    world_->builder().applyFields(*e);
    return e;
}

void RigidBody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    // Called for its side effect: a live body takes the new field now, while otherwise the value
    // just stays in the field.
    ready();
}

void RigidBody::setFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    ready();
}

Vec3 RigidBody::velocity() const {
    const BodyEntry* e = ready();
    return e && !e->kinematic ? toVec(e->rb->getLinearVelocity()) : Vec3::zero();
}

void RigidBody::setVelocity(Vec3 v) {
    if (!accept(*this, v, "velocity", warnedInput_))
        return;
    if (BodyEntry* e = ready(); e && !e->kinematic)
        e->rb->setLinearVelocity(toBt(v));
}

Vec3 RigidBody::angularVelocity() const {
    const BodyEntry* e = ready();
    return e && !e->kinematic ? toVec(e->rb->getAngularVelocity()) : Vec3::zero();
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (!accept(*this, w, "angular velocity", warnedInput_))
        return;
    // Unlike the linear setter, this one also drops the write while the body is frozen.
    if (BodyEntry* e = ready(); e && !e->kinematic && !e->frozen)
        e->rb->setAngularVelocity(toBt(w));
}

void RigidBody::addForce(Vec3 force) {
    if (!accept(*this, force, "force", warnedInput_))
        return;
    if (BodyEntry* e = ready(); e && !e->kinematic)
        e->rb->applyCentralForce(toBt(force));
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 point) {
    if (!accept(*this, force, "force", warnedInput_) || !accept(*this, point, "force position", warnedInput_))
        return;
    // Bullet expects the point as an offset from the centre of mass. With the centre at (0,1,0)
    // and the point at (2,1,0) the offset is (2,0,0), so a force of (0,10,0) adds a torque of
    // (0,0,20) if no axis is locked.
    if (BodyEntry* e = ready(); e && !e->kinematic)
        e->rb->applyForce(toBt(force), toBt(point) - e->rb->getCenterOfMassPosition());
}

void RigidBody::addRelativeForce(Vec3 force) {
    if (!accept(*this, force, "force", warnedInput_))
        return;
    // Only the basis is used, because a force has direction but no place: on a body turned 90
    // degrees about Y, (0,0,10) becomes (10,0,0) in world axes.
    if (BodyEntry* e = ready(); e && !e->kinematic)
        e->rb->applyCentralForce(e->rb->getWorldTransform().getBasis() * toBt(force));
}

void RigidBody::addTorque(Vec3 torque) {
    if (!accept(*this, torque, "torque", warnedInput_))
        return;
    if (BodyEntry* e = ready(); e && !e->kinematic)
        e->rb->applyTorque(toBt(torque));
}

void RigidBody::setCenterOfMass(Vec3 com) {
    if (!accept(*this, com, "centre of mass", warnedInput_))
        return;
    // Stored before looking for a live body, so the value is kept, and worldCenterOfMass() can use
    // it, even when there is none.
    centerOfMass_ = com;
    if (BodyEntry* e = ready())
        world_->builder().setCenterOfMass(*e, com);
}

Vec3 RigidBody::worldCenterOfMass() const {
    if (const BodyEntry* e = ready())
        return toVec(e->rb->getCenterOfMassPosition());
    // With the object at (1,0,0), unrotated, and a local centre of (0,-0.5,0), this gives
    // (1,-0.5,0); the object's scale plays no part.
    return transform().position() + transform().rotation() * centerOfMass_;
}

Vec3 RigidBody::position() const {
    // Bullet's own transform sits at the centre of mass, so the builder's helper is used to get
    // the object's origin.
    if (const BodyEntry* e = ready())
        return BodyBuilder::objectPosition(*e);
    return transform().position();
}

Quat RigidBody::rotation() const {
    if (const BodyEntry* e = ready())
        return BodyBuilder::objectRotation(*e);
    return transform().rotation();
}

void RigidBody::moveRotation(Quat q) {
    // This is the squared length, so the 1e-12 limit below means a length of 1e-6, and a NaN or
    // infinite component makes it non-finite.
    const float n = dot(q, q);
    if (!std::isfinite(n) || n < 1e-12f) {
        if (!warnedInput_)
            Log::warning("RigidBody on '" + object().name() +
                         "': moveRotation needs a finite, non-zero "
                         "quaternion; ignored");
        warnedInput_ = true;
        return;
    }
    if (BodyEntry* e = ready())
        e->pendingRotation = q.normalized();
}

}  // namespace skid
