#pragma once
// A box of `size` along the object's axes around `center` (both scaled by the object's scale).
#include "platform/physics/Collider.hpp"

namespace skid {

class BoxCollider final : public Collider {
    SKID_COMPONENT(BoxCollider)
  public:
    Vec3 center;
    Vec3 size = Vec3::one();

    void describe(Fields& fields) override;
    ColliderShape shape() const override { return ColliderShape::Box; }
};

}  // namespace skid
