#pragma once
// The start line of a track: laps, positions, the race clock and the finish.
// Minimal for now: the fields and operations the race manager and the pause manager use; the laps,
// positions and clock come with the lap counter's own work.
#include "platform/engine/Component.hpp"

class LapCounter : public skid::Component {
    SKID_COMPONENT(LapCounter)
  public:
    bool b_Pause = false;
    int lapNumber = 3;
    bool startTimer = false;
    bool initDone = false;

    void describe(skid::Fields& f) override {
        f("b_Pause", b_Pause)("lapNumber", lapNumber)("startTimer", startTimer);
    }

    // Collects the cars of the scene into the slots.
    void InitCar() { initDone = true; }
    void Pause() { b_Pause = !b_Pause; }
};
