#pragma once
// What rockets and grenades share: a lifetime, the explosion, and the throw of a car they touch.
// The template gives them a trigger volume on a kinematic body so that walls report too.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/physics/RigidBody.hpp"

class Projectile : public skid::Component {
  public:
    // A car touched is thrown upwards and spun, as continuous forces over one physics step.
    static constexpr float kHitUpForce = 5000;
    static constexpr float kHitUpTorque = 500;

    float Speed = 10;
    float LifeTimeInSeconds = 3;
    bool isDestroyed = false;
    skid::Ref<skid::SceneObject> explosionEffect;
    std::string explosionClip;

    Projectile();
    void onStart() override;
    void onVolumeEntered(skid::Collider& other) override;

    // Explodes now.
    void DestroyThis();

    skid::TimedSequence Lifetime();

  private:
    skid::TimedSequence RemoveAfterStep();
    void push(skid::Collider& other);
    std::uint64_t physicsSteps() const;

    std::vector<skid::Ref<skid::RigidBody>> pushed_;
    std::uint64_t explodedAtStep_ = 0;
};
