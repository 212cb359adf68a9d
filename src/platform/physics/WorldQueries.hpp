#pragma once
// Ray, line and box queries on a Bullet world, filtered by layer mask and trigger choice per
// collider (a body's children each keep their own layer).
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/Quat.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace skid {

class WorldQueries {
  public:
    explicit WorldQueries(btCollisionWorld& world) : world_(world) {}

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask,
                                      QueryTriggers triggers, const SceneObject* passThrough);
    std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::uint32_t mask,
                                      QueryTriggers triggers);

  private:
    // Longest useful ray from `origin`: to the far corner of everything in the world.
    float reach(Vec3 origin) const;
    void warnOnce(bool& flag, const char* text);

    btCollisionWorld& world_;
    bool warnedRay_ = false;
    bool warnedBox_ = false;
};

}  // namespace skid
