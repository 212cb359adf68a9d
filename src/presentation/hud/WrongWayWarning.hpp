#pragma once
// Tells a human player who has been driving against the route for a while that they are going the
// wrong way, and takes the message away as soon as the car turns back.
#include "platform/engine/Component.hpp"
#include "race/LapCounter.hpp"

class WrongWayWarning : public skid::Component {
    SKID_COMPONENT(WrongWayWarning)
  public:
    int playerNumber = 1;
    // The message object, shown while the warning stands.
    skid::Ref<skid::SceneObject> obj_Message;
    // An unbroken wrong-way stretch must last longer than this before the message shows, so a
    // spin does not flash it.
    float showAfterSeconds = 1;
    // Found on the track when empty.
    skid::Ref<LapCounter> lapCounter;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;
};
