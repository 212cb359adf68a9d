/*
 * Builds and updates the Bullet body behind a RigidBody. A rebuild takes the body out of the
 * world, forms a compound from the solid colliders that have a shape, creates or re-shapes the
 * body, applies the component's fields and puts it back. Bullet places a body by its centre of
 * mass while the scene object has its own origin, so the methods that place shapes or read poses
 * convert between the two through the entry's com. The entry also records what was last applied,
 * which later calls compare against.
 */
#include "platform/physics/BodyBuilder.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/BulletMath.hpp"

namespace skid {
namespace {

constexpr float kDefaultFriction = 0.5f;

btVector3 inertiaOf(const btCompoundShape& compound, float mass, bool empty) {
    if (empty) {
        // A body with no solid collider still turns like a small ball.
        const float i = 0.4f * mass * 0.25f;
        // The same value on each axis: mass 10 gives 0.4 × 10 × 0.25 = 1.
        return {i, i, i};
    }
    btVector3 inertia;
    compound.calculateLocalInertia(mass, inertia);
    return inertia;
}

}  // namespace

float BodyBuilder::massOf(BodyEntry& b) const {
    const float m = b.component->mass;
    if (std::isfinite(m) && m > 0) {
        b.massField = m;
        return m;
    }
    // Compares bits rather than values because NaN differs from itself and would be reported on
    // every call. The same bad value is reported once, until the field changes.
    if (std::bit_cast<std::uint32_t>(m) != std::bit_cast<std::uint32_t>(b.massField))
        Log::warning("RigidBody on '" + b.object->name() + "': mass " + std::to_string(m) +
                     " is not a positive number; simulating it with mass 1");
    b.massField = m;
    return 1.0f;
}

btTransform BodyBuilder::childTransform(const BodyEntry& b, const ColliderEntry& c) const {
    // Takes the collider's centre into the object's axes, then measures it from the centre of
    // mass: an offset of (0, 1, 0) with com (0, 0.25, 0) puts the child at (0, 0.75, 0).
    const Vec3 origin = c.relativePosition + c.relativeRotation * c.built.center() - b.com;
    return toBt(origin, c.relativeRotation);
}

void BodyBuilder::addToWorld(BodyEntry& b) {
    world_.addRigidBody(b.rb.get());
    // A sleeping body ignores forces, and cars are pushed by forces alone.
    b.rb->forceActivationState(DISABLE_DEACTIVATION);
    b.inWorld = true;
}

void BodyBuilder::removeFromWorld(BodyEntry& b) {
    if (b.rb && b.inWorld)
        world_.removeRigidBody(b.rb.get());
    b.inWorld = false;
}

void BodyBuilder::rebuild(BodyEntry& b) {
    b.needsRebuild = false;
    // The body leaves the world before its shape changes, so the broadphase holds no pairs made
    // with the old compound.
    removeFromWorld(b);
    b.children.clear();
    for (ColliderEntry* c : b.solids) {
        // Stays -1 for a collider without a shape, which makes placeChild skip it.
        c->childIndex = -1;
        if (c->shape)
            b.children.push_back(c);
    }
    auto compound = std::make_unique<btCompoundShape>(true, int(b.children.size()));
    std::uint32_t layers = 0;
    bool mixedMaterials = false;
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderEntry& c = *b.children[i];
        c.childIndex = int(i);
        compound->addChildShape(childTransform(b, c), c.shape->shape.get());
        layers |= LayerMatrix::bit(c.layer);
        const ShapeSignature& first = b.children[0]->built;
        if (c.built.friction() != first.friction() || c.built.restitution() != first.restitution())
            mixedMaterials = true;
    }
    // A later rebuild keeps the mass already applied; applyFields below notices a changed field
    // and switches to it.
    const float mass = b.stateApplied ? b.appliedMass : massOf(b);
    b.localInertia = inertiaOf(*compound, mass, b.children.empty());
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), b.localInertia);
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserPointer(&b.node);
        // Keeps addRigidBody from replacing the body's own gravity, set in applyFields, with the
        // world's.
        b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.appliedMass = mass;
        const Transform& t = b.object->transform();
        // Sets the starting pose while the body is still outside the world, with com already taken
        // into account.
        teleport(b, t.position(), t.rotation());
    } else {
        b.rb->setCollisionShape(compound.get());
    }
    // The old compound is freed here, so the body must already point at the new one.
    // measureThickness reads b.compound and has to follow.
    b.compound = std::move(compound);
    measureThickness(b);
    b.rb->setFriction(b.children.empty() ? kDefaultFriction : b.children[0]->built.friction());
    b.rb->setRestitution(b.children.empty() ? 0.0f : b.children[0]->built.restitution());
    // Children with their own friction or bounce are combined per contact point.
    const int custom = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    b.rb->setCollisionFlags(mixedMaterials ? b.rb->getCollisionFlags() | custom
                                           : b.rb->getCollisionFlags() & ~custom);
    b.node.layers = layers;
    b.node.collidesWith = matrix_.partnersOf(layers);
    // Needed because applyFields returns early when no field changed and would leave the old
    // inertia in place. On the first build applyFields sets mass and inertia itself.
    if (b.stateApplied && !b.kinematic) {
        // The new shape has its own inertia; the velocities stay.
        b.rb->setMassProps(b.appliedMass, b.localInertia);
        b.rb->updateInertiaTensor();
    }
    // Runs while the body is outside the world, so a kinematic switch needs no second removal and
    // the body is added once, with its final flags.
    applyFields(b);
    addToWorld(b);
}

void BodyBuilder::measureThickness(BodyEntry& b) {
    b.thickness = 0;
    if (b.children.empty())
        return;
    // Measured without rotation, along the body's own axes: extents of 2, 1 and 4 give a thickness
    // of 0.5.
    btTransform identity;
    identity.setIdentity();
    btVector3 lo, hi;
    b.compound->getAabb(identity, lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    b.thickness = std::min({half.x(), half.y(), half.z()});
}

void BodyBuilder::applyFields(BodyEntry& b) {
    const RigidBody& c = *b.component;
    const float mass = massOf(b);
    const bool kinematic = c.isKinematic;
    // Returns when the fields match what Bullet already has, so repeated calls cost little and
    // leave velocities alone.
    if (b.stateApplied && kinematic == b.kinematic && mass == b.appliedMass && c.useGravity == b.gravity &&
        c.freezeRotation == b.frozen)
        return;
    btRigidBody& rb = *b.rb;
    const bool switched = !b.stateApplied || kinematic != b.kinematic;
    // The broadphase keeps pairs and solver data from the old kind of body; re-adding rebuilds them.
    const bool readd = switched && b.inWorld;
    if (readd)
        removeFromWorld(b);
    if (switched || mass != b.appliedMass) {
        const int kin = btCollisionObject::CF_KINEMATIC_OBJECT;
        const int stat = btCollisionObject::CF_STATIC_OBJECT;
        if (kinematic) {
            // Zero inverse mass keeps the solver from moving it; Bullet's static flag must not stay.
            rb.setMassProps(0, btVector3(0, 0, 0));
            rb.setCollisionFlags((rb.getCollisionFlags() & ~stat) | kin);
        } else {
            rb.setCollisionFlags(rb.getCollisionFlags() & ~(kin | stat));
            b.localInertia = inertiaOf(*b.compound, mass, b.children.empty());
            rb.setMassProps(mass, b.localInertia);
        }
        rb.updateInertiaTensor();
        b.appliedMass = mass;
    }
    if (switched) {
        // A change of kind starts from rest: old velocities, forces and interpolation state must
        // not carry over. A change of mass alone keeps the motion.
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.clearForces();
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    }
    // Comes after setMassProps because Bullet turns this acceleration into a force using the
    // body's current mass.
    rb.setGravity(c.useGravity && !kinematic ? toBt(gravity_) : btVector3(0, 0, 0));
    rb.setAngularFactor(c.freezeRotation ? 0.0f : 1.0f);
    // A zero angular factor blocks new turning from forces but does not stop existing spin, so
    // that is cleared as well.
    if (c.freezeRotation)
        rb.setAngularVelocity(btVector3(0, 0, 0));
    // Recorded before re-adding, so the next call compares against the state just applied.
    b.kinematic = kinematic;
    b.gravity = c.useGravity;
    b.frozen = c.freezeRotation;
    b.stateApplied = true;
    if (readd)
        addToWorld(b);
}

void BodyBuilder::setCenterOfMass(BodyEntry& b, Vec3 com) {
    if (com == b.com)
        return;
    const Vec3 delta = com - b.com;
    b.com = com;
    // Before the first rebuild, storing com is enough; childTransform and teleport use it when the
    // body is made.
    if (!b.rb)
        return;
    const int n = b.compound->getNumChildShapes();
    for (int i = 0; i < n; ++i) {
        btTransform t = b.compound->getChildTransform(i);
        // Children move opposite to the centre, so they keep their place relative to the object.
        // The compound's bounds are recomputed just once, with the last child.
        t.setOrigin(t.getOrigin() - toBt(delta));
        b.compound->updateChildTransform(i, t, i + 1 == n);
    }
    btRigidBody& rb = *b.rb;
    btTransform t = rb.getWorldTransform();
    const btVector3 shift = t.getBasis() * toBt(delta);
    // From the object's own position, so switching back and forth never creeps.
    t.setOrigin(toBt(b.lastPosition) + t.getBasis() * toBt(com));
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    // Bullet stores the velocity of the centre of mass, so moving the centre on a spinning body
    // changes the value that describes the same motion: spin (0, 1, 0) and shift (1, 0, 0) add (0,
    // 0, -1).
    if (!b.kinematic)
        rb.setLinearVelocity(rb.getLinearVelocity() + rb.getAngularVelocity().cross(shift));
    if (b.inWorld)
        world_.updateSingleAabb(&rb);
}

void BodyBuilder::teleport(BodyEntry& b, Vec3 position, Quat rotation) {
    btRigidBody& rb = *b.rb;
    const btTransform t = toBt(position + rotation * b.com, rotation);
    rb.setWorldTransform(t);
    // Also the interpolation pose: a kinematic body would otherwise read the jump as a velocity.
    rb.setInterpolationWorldTransform(t);
    rb.updateInertiaTensor();
    if (b.inWorld)
        world_.updateSingleAabb(&rb);
    // Remembers the object's pose, not the body's; setCenterOfMass later places the body from this
    // position.
    b.lastPosition = position;
    b.lastRotation = rotation;
}

void BodyBuilder::applyPendingRotation(BodyEntry& b) {
    if (!b.pendingRotation)
        return;
    const Quat q = *b.pendingRotation;
    b.pendingRotation.reset();
    // Read before the transform changes, since it depends on the old rotation. The body then turns
    // about the object's origin, and its centre of mass swings around it.
    const Vec3 origin = objectPosition(b);
    btRigidBody& rb = *b.rb;
    const btTransform t = toBt(origin + q * b.com, q);
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    rb.updateInertiaTensor();
    b.rotationMoved = true;
}

void BodyBuilder::placeChild(BodyEntry& b, ColliderEntry& c) {
    // A collider without a shape has index -1, and a body not yet built has no compound; both wait
    // for a rebuild to place them.
    if (!b.compound || c.childIndex < 0 || c.childIndex >= b.compound->getNumChildShapes())
        return;
    b.compound->updateChildTransform(c.childIndex, childTransform(b, c), true);
    if (b.inWorld)
        world_.updateSingleAabb(b.rb.get());
}

// Reverses the offset used in teleport by subtracting the rotated com from the body's origin. The
// Bullet body must exist.
Vec3 BodyBuilder::objectPosition(const BodyEntry& b) {
    const btTransform& t = b.rb->getWorldTransform();
    return toVec(t.getOrigin() - t.getBasis() * toBt(b.com));
}

// Needs no correction, because the body and its object share the same axes and differ only by the
// com offset.
Quat BodyBuilder::objectRotation(const BodyEntry& b) {
    return toQuat(b.rb->getWorldTransform().getRotation());
}

}  // namespace skid
