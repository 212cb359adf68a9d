#pragma once
// Stands in for a car's launchers: counts the fire message the car sends below itself.
#include "platform/engine/Component.hpp"

namespace input_test {

class ShootProbe : public skid::Component {
    SKID_COMPONENT(ShootProbe)
  public:
    ShootProbe() { registerMessage("Shoot", &ShootProbe::Shoot); }
    void Shoot() { ++shots; }
    int shots = 0;
};

}  // namespace input_test
