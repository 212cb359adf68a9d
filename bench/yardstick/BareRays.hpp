#pragma once
// Ray queries on a bare Bullet world as the race asks them: the nearest solid hit within a layer
// mask, optionally looking out through one body, a world-length ray reaching past everything.
#include <btBulletDynamicsCommon.h>

#include <optional>

class BareRays {
  public:
    explicit BareRays(btCollisionWorld& world) : world_(world) {}

    // Distance to the hit; an infinite length crosses the whole world.
    std::optional<float> cast(const btVector3& from, const btVector3& direction, float length, int layerMask,
                              const btCollisionObject* passThrough = nullptr) const;

  private:
    float reach() const;

    btCollisionWorld& world_;
};
