#pragma once
// Warns a human player that a rocket is homing on their car: the message shows, blinking, for as
// long as a live rocket has the car as its target, and never while the car is paused.
#include "platform/engine/Component.hpp"
#include "race/LapCounter.hpp"

class CarController;

class LockOnWarning : public skid::Component {
    SKID_COMPONENT(LockOnWarning)
  public:
    int playerNumber = 1;
    // The message object, shown and hidden.
    skid::Ref<skid::SceneObject> obj_Message;
    float blinksPerSecond = 3;
    // Found on the track when empty.
    skid::Ref<LapCounter> lapCounter;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;

    // Whether a live rocket is homing on `car` in this scene.
    bool rocketLockedOn(const CarController& car);

  private:
    float blinkClock_ = 0;
};
