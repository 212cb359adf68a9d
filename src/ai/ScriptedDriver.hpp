#pragma once
// `race --scripted-driver`: a stand-in for a human player at the keyboard. Each human car steers
// at its route target through its touch flags with the throttle down, lifting only for a target
// that has swung far round; the CPU cars race as usual. For measuring the pace a person meets.
#include "platform/engine/Component.hpp"

class CarController;

class ScriptedDriver : public skid::Component {
    SKID_COMPONENT(ScriptedDriver)
  public:
    // Adds the driver to `scene`; it takes the human cars once the race manager has made them.
    static void install(skid::Scene& scene);
    // One step of the driver's hands on `car`.
    static void steer(CarController& car);

    void onPhysicsStep() override;
};
