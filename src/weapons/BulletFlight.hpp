#pragma once
// How a gun bullet flies: straight along its forward axis until it touches something solid or its
// lifetime ends. A car it hits gets a small jolt, a nuisance rather than a rocket's throw.
#include <string>

#include "platform/engine/Component.hpp"

class BulletFlight : public skid::Component {
    SKID_COMPONENT(BulletFlight)

  public:
    float Speed = 20;
    float LifeTimeInSeconds = 0.8f;
    float HitUpForce = 300;
    float HitTorque = 40;
    skid::Ref<skid::SceneObject> impactEffect;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onVolumeEntered(skid::Collider& other) override;

  private:
    bool hit_ = false;
};
