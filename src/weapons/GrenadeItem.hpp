#pragma once
// A grenade: flies straight along its own forward axis from the moment it is created, with no
// gravity or steering of its own, until it touches something or its lifetime ends.
#include "weapons/Projectile.hpp"

class GrenadeItem : public Projectile {
    SKID_COMPONENT(GrenadeItem)

  public:
    void describe(skid::Fields& f) override;
    void onFrame() override;
};
