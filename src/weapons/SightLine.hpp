#pragma once
// A weapon's sight line from inside its own car: the nearest hit along the ray on anything but the
// car itself.
#include <optional>

#include "platform/physics/PhysicsWorld.hpp"

inline std::optional<skid::RaycastHit> sightLine(skid::PhysicsWorld& physics, skid::Vec3 origin,
                                                 skid::Vec3 direction, const skid::SceneObject* ownCar) {
    return physics.raycast(origin, direction, skid::kInfiniteDistance, skid::kDefaultRaycastLayers,
                           skid::QueryTriggers::Ignore, ownCar);
}
