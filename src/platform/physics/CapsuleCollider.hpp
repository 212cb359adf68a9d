#pragma once
// A capsule around `center` along one of the object's axes (`direction` 0 = x, 1 = y, 2 = z);
// `height` is the whole length, caps included.
#include "platform/physics/Collider.hpp"

namespace skid {

class CapsuleCollider final : public Collider {
    SKID_COMPONENT(CapsuleCollider)
  public:
    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    void describe(Fields& fields) override;
    ColliderShape shape() const override { return ColliderShape::Capsule; }
};

}  // namespace skid
