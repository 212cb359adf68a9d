#pragma once
// A weapon's sight line from inside its own car: the nearest hit along the ray that is not one of
// the car's own colliders (a ray starting inside one collider still meets the others).
#include <optional>

#include "platform/physics/PhysicsWorld.hpp"

inline std::optional<skid::RaycastHit> sightLine(skid::PhysicsWorld& physics, skid::Vec3 origin,
                                                 skid::Vec3 direction, const skid::SceneObject* ownCar) {
    constexpr int kMaxOwnColliders = 4;
    constexpr float kPastCollider = 0.01f;
    for (int i = 0; i < kMaxOwnColliders; ++i) {
        std::optional<skid::RaycastHit> hit = physics.raycast(origin, direction);
        if (!hit || !ownCar || hit->bodyObject != ownCar)
            return hit;
        origin = hit->point + direction * kPastCollider;
    }
    return std::nullopt;
}
