#pragma once
// A weapon's sight line from inside its own car: the nearest hit along the ray on anything but the
// car itself. Most sight lines meet no car, so those that only ask about cars are cast no further
// than a car could be met, and not at all when none can be.
#include <optional>

#include "platform/physics/PhysicsWorld.hpp"

namespace skid {
class Scene;
}

inline std::optional<skid::RaycastHit> sightLine(skid::PhysicsWorld& physics, skid::Vec3 origin,
                                                 skid::Vec3 direction, const skid::SceneObject* ownCar) {
    return physics.raycast(origin, direction, skid::kInfiniteDistance, skid::kDefaultRaycastLayers,
                           skid::QueryTriggers::Ignore, ownCar);
}

// Whether the sight line meets anything at all. A line looked along frame after frame is mostly
// blocked about as far off as the last time, so a cast a little longer than `lastBlock` (0 when not
// known) answers first; `lastBlock` becomes how far off this line is blocked.
bool sightLineBlocked(skid::PhysicsWorld& physics, skid::Vec3 origin, skid::Vec3 direction,
                      const skid::SceneObject* ownCar, float& lastBlock);

// What the sight line meets first, as far as a look for cars finds out.
struct CarSighting {
    // The nearest hit, when it is a car.
    std::optional<skid::RaycastHit> car;
    // Whether the line meets anything at all; unknown when it was cast short of its end, or not
    // cast, because no car could be on the rest of it.
    std::optional<bool> blocked;
};

// The same nearest hit as sightLine whenever that hit is a car.
CarSighting lookForCar(skid::Scene& scene, skid::PhysicsWorld& physics, skid::Vec3 origin,
                       skid::Vec3 direction, const skid::SceneObject* ownCar);
