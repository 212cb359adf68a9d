#pragma once
// The CPU driver of a car; a car is CPU-driven exactly when this component is enabled.
// Minimal for now: the pause toggle the race manager and the pause manager rely on. The driving
// itself comes with the CPU driver's own work.
#include "platform/engine/Component.hpp"

class CarAI : public skid::Component {
    SKID_COMPONENT(CarAI)
  public:
    bool b_Pause = false;

    void describe(skid::Fields& f) override { f("b_Pause", b_Pause); }

    void Pause() { b_Pause = !b_Pause; }
};
