/*
 * Enters a collider into the scene's physics core when it is enabled and takes it out on disable
 * or destruction, where a null world_ means there is nothing to remove.
 */
#include "platform/physics/Collider.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/WorldCore.hpp"

namespace skid {

Collider::~Collider() {
    if (world_)
        world_->removeCollider(*this);
}

void Collider::describe(Fields& f) {
    f("isTrigger", isTrigger)("friction", friction)("restitution", restitution);
}

void Collider::onEnabled() {
    scene().system<PhysicsWorld>().core().addCollider(*this);
}

void Collider::onDisabled() {
    if (world_)
        world_->removeCollider(*this);
}

// The walk starts at the collider's own object, so a body there wins over one on a parent.
RigidBody* Collider::attachedBody() const {
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (RigidBody* body = o->getComponent<RigidBody>())
            return body;
    }
    return nullptr;
}

}  // namespace skid
