#pragma once
// The car a collider or a ray hit belongs to. A car's colliders sit on its parts; the car is the
// tagged object carrying their body, or a tagged collider's own object.
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/RigidBody.hpp"

inline skid::SceneObject* carOf(skid::Collider& collider) {
    if (const skid::RigidBody* body = collider.attachedBody()) {
        if (body->object().compareTag("Car"))
            return &body->object();
    }
    return collider.object().compareTag("Car") ? &collider.object() : nullptr;
}

inline skid::SceneObject* carOf(const skid::RaycastHit& hit) {
    if (hit.bodyObject && hit.bodyObject->compareTag("Car"))
        return hit.bodyObject;
    return hit.tag == "Car" ? hit.object : nullptr;
}
