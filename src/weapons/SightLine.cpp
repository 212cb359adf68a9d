#include "weapons/SightLine.hpp"

#include <cmath>

#include "platform/engine/Scene.hpp"
#include "vehicle/CarOf.hpp"
#include "weapons/CarSightBounds.hpp"

namespace {
// Without a last distance: a blocked sight line is mostly blocked within this distance of the car
// (a wall or the road ahead).
constexpr float kNearBlock = 20.0f;
}  // namespace

bool sightLineBlocked(skid::PhysicsWorld& physics, skid::Vec3 origin, skid::Vec3 direction,
                      const skid::SceneObject* ownCar, float& lastBlock) {
    // Any hit on a part of the line is a hit on the whole of it; only a miss needs the rest.
    const float first = lastBlock > 0 ? lastBlock * 1.25f + 0.5f : kNearBlock;
    auto hit = physics.raycast(origin, direction, first, skid::kDefaultRaycastLayers,
                               skid::QueryTriggers::Ignore, ownCar);
    if (!hit)
        hit = sightLine(physics, origin, direction, ownCar);
    lastBlock = hit ? hit->distance : 0;
    return hit.has_value();
}

CarSighting lookForCar(skid::Scene& scene, skid::PhysicsWorld& physics, skid::Vec3 origin,
                       skid::Vec3 direction, const skid::SceneObject* ownCar) {
    const float reach =
        scene.system<CarSightBounds>().carReach(origin, direction / direction.magnitude(), ownCar);
    if (!(reach > 0))
        return {};
    // A hit short of the reach is the whole line's nearest hit too: the shorter ray meets the same
    // colliders up to there.
    auto hit = physics.raycast(origin, direction, reach, skid::kDefaultRaycastLayers,
                               skid::QueryTriggers::Ignore, ownCar);
    CarSighting seen;
    if (hit)
        seen.blocked = true;
    else if (std::isinf(reach))
        seen.blocked = false;
    if (hit && carOf(*hit))
        seen.car = std::move(hit);
    return seen;
}
