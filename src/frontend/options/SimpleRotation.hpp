#pragma once
// Menu decoration: turns its object steadily about the world axes.
#include "platform/engine/Component.hpp"

class SimpleRotation : public skid::Component {
    SKID_COMPONENT(SimpleRotation)
  public:
    int speed = 10;  // degrees per second along dir
    skid::Vec3 dir{0, 1, 0};

    void describe(skid::Fields& f) override { f("speed", speed)("dir", dir); }
    void onFrame() override;
};
