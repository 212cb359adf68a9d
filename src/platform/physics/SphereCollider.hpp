#pragma once
// A sphere around `center`; the object's largest scale axis scales the radius.
#include "platform/physics/Collider.hpp"

namespace skid {

class SphereCollider final : public Collider {
    SKID_COMPONENT(SphereCollider)
  public:
    Vec3 center;
    float radius = 0.5f;

    void describe(Fields& fields) override;
    ColliderShape shape() const override { return ColliderShape::Sphere; }
};

}  // namespace skid
