#pragma once
// Ray queries on a bare Bullet world as the race asks them: the nearest solid hit within a layer
// mask, optionally looking out through one body, a world-length ray reaching past everything.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <optional>

class BareRays {
  public:
    struct Hit {
        float distance = 0;
        const btCollisionObject* object = nullptr;
        btVector3 normal;
    };

    explicit BareRays(btCollisionWorld& world) : world_(world) {}

    // An infinite length crosses the whole world.
    std::optional<Hit> cast(const btVector3& from, const btVector3& direction, float length, int layerMask,
                            const btCollisionObject* passThrough = nullptr);
    std::uint64_t count() const { return count_; }

  private:
    float reach() const;

    btCollisionWorld& world_;
    std::uint64_t count_ = 0;
};
