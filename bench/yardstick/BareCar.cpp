/*
 * Puts one Bullet rigid body behind the YardstickCar interface. Bullet keeps a body's pose at its
 * centre of mass, while callers place and read the car by its own origin; place therefore adds the
 * rotated com_ and frame takes it off again. Forces and torques gather in the body until the world
 * that holds it steps.
 */
#include "yardstick/BareCar.hpp"

#include "platform/physics/BulletMath.hpp"

using skid::toBt;
using skid::toQuat;
using skid::toVec;
using skid::Vec3;

BareCar::BareCar(const CarSnapshot& snapshot, std::unique_ptr<btCompoundShape> compound, BareRays& rays)
    : com_(snapshot.centerOfMass), compound_(std::move(compound)), rays_(rays) {
    btVector3 inertia;
    compound_->calculateLocalInertia(snapshot.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(snapshot.mass, nullptr, compound_.get(), inertia);
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    // A Bullet body has one friction and one restitution for its whole compound, so the first
    // solid speaks for all of them.
    info.m_friction = snapshot.solids.empty() ? 0.5f : snapshot.solids.front().friction;
    info.m_restitution = snapshot.solids.empty() ? 0.0f : snapshot.solids.front().restitution;
    body_ = std::make_unique<btRigidBody>(info);
    place(snapshot.position, snapshot.rotation);
    // Has to follow place, which zeroes both velocities.
    body_->setLinearVelocity(toBt(snapshot.velocity));
    body_->setAngularVelocity(toBt(snapshot.angularVelocity));
}

// With com_ at (0, -0.5, 0) and an upright body at height 1.0, the origin comes out at 1.5.
btTransform BareCar::frame() const {
    btTransform t = body_->getWorldTransform();
    t.setOrigin(t.getOrigin() - t.getBasis() * toBt(com_));
    return t;
}

Vec3 BareCar::position() const {
    return toVec(frame().getOrigin());
}

// The offset between origin and centre of mass only shifts the pose, so the body's rotation is the
// car's.
skid::Quat BareCar::rotation() const {
    return toQuat(body_->getWorldTransform().getRotation());
}

Vec3 BareCar::centreOfMass() const {
    return toVec(body_->getCenterOfMassPosition());
}

Vec3 BareCar::velocity() const {
    return toVec(body_->getLinearVelocity());
}

Vec3 BareCar::angularVelocity() const {
    return toVec(body_->getAngularVelocity());
}

void BareCar::addForceAtPosition(Vec3 force, Vec3 point) {
    // Bullet wants the lever arm from the centre of mass, not a world point; a force through the
    // centre gives no torque.
    body_->applyForce(toBt(force), toBt(point) - body_->getCenterOfMassPosition());
}

void BareCar::addForce(Vec3 force) {
    body_->applyCentralForce(toBt(force));
}

void BareCar::addTorque(Vec3 torque) {
    body_->applyTorque(toBt(torque));
}

void BareCar::place(Vec3 position, skid::Quat rotation) {
    body_->setWorldTransform(toBt(position + rotation * com_, rotation));
    // Bullet keeps a second pose for interpolation, which would otherwise stay at the old place
    // after the jump.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
}

std::optional<float> BareCar::cast(Vec3 origin, Vec3 direction, float length, int layerMask,
                                   bool throughSelf) {
    return rays_.cast(toBt(origin), toBt(direction), length, layerMask, throughSelf ? body_.get() : nullptr);
}
