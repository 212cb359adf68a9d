#pragma once
// A homing rocket: still until its launcher gives it a target, then turns towards the target by
// Speed × dt of the way each frame and flies along its nose. If the target goes, it flies straight on.
#include "weapons/Projectile.hpp"

class Rocket : public Projectile {
    SKID_COMPONENT(Rocket)

  public:
    skid::Ref<skid::SceneObject> target;
    bool isStarted = false;

    Rocket();
    void describe(skid::Fields& f) override;
    void onCreate() override;
    void onFrame() override;

    void SetTarget(skid::Ref<skid::SceneObject> newTarget);
};
