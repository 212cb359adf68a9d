#pragma once
// The physics world's record of one registered RigidBody: its Bullet body and compound shape, the
// colliders that form it, and the state last applied from the component's fields.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsNode.hpp"
#include "platform/physics/RigidBody.hpp"

namespace skid {

struct ColliderEntry;

struct BodyEntry {
    RigidBody* component = nullptr;  // nullptr once removed
    SceneObject* object = nullptr;
    std::uint64_t id = 0;
    bool removed = false;
    bool needsRebuild = true;
    bool inWorld = false;

    PhysicsNode node;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderEntry*> solids;    // solid colliders that belong to it, in id order
    std::vector<ColliderEntry*> children;  // those with a usable shape, by compound child index
    std::vector<ColliderEntry*> triggers;  // volumes riding on this body
    btVector3 localInertia{0, 0, 0};
    float thickness = 0;  // smallest half extent of the solid shape

    // Applied state: what Bullet currently has.
    Vec3 com;
    float appliedMass = 1;
    float massField = 1;  // the field value last seen, so a bad value is reported once
    bool kinematic = false;
    bool gravity = true;
    bool frozen = false;
    bool stateApplied = false;

    // The object's world pose as last written back or synced; a different one is a teleport.
    Vec3 lastPosition;
    Quat lastRotation;
    std::optional<Quat> pendingRotation;
    bool rotationMoved = false;

    // Saved before each step for contact speeds.
    btVector3 preVelocity{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
    btVector3 preCenter{0, 0, 0};
};

}  // namespace skid
