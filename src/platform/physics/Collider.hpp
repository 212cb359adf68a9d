#pragma once
// Base of the shapes that collide, block rays and form trigger volumes. A collider belongs to the
// nearest RigidBody on its object or above it and moves with it; with no body above it is static.
#include "platform/engine/Component.hpp"

namespace skid {

class RigidBody;
class WorldCore;
struct ColliderEntry;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
  public:
    bool isTrigger = false;
    // Contact friction and bounce are the product of the two touching colliders' values.
    float friction = 0.5f;
    float restitution = 0.0f;

    ~Collider() override;
    void describe(Fields& fields) override;
    void onEnabled() override;
    void onDisabled() override;

    virtual ColliderShape shape() const = 0;
    // Nearest RigidBody on this object or one above it, enabled or not.
    RigidBody* attachedBody() const;
    // True while the physics world knows this collider (it is enabled on an active object).
    bool inWorld() const { return entry_ != nullptr; }

  private:
    friend class WorldCore;
    WorldCore* world_ = nullptr;
    ColliderEntry* entry_ = nullptr;
};

}  // namespace skid
