#include "weapons/SightLine.hpp"

#include <cmath>

#include "platform/engine/Scene.hpp"
#include "vehicle/CarOf.hpp"
#include "weapons/CarSightBounds.hpp"

namespace {
// A blocked sight line is mostly blocked within this distance of the car (a wall or the road
// ahead), so a short cast answers first.
constexpr float kNearBlock = 20.0f;
}  // namespace

bool sightLineBlocked(skid::PhysicsWorld& physics, skid::Vec3 origin, skid::Vec3 direction,
                      const skid::SceneObject* ownCar) {
    return physics.raycast(origin, direction, kNearBlock, skid::kDefaultRaycastLayers,
                           skid::QueryTriggers::Ignore, ownCar) ||
           sightLine(physics, origin, direction, ownCar);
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
