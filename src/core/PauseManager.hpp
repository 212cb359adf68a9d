#pragma once
// Pauses and resumes a race with one toggle: the countdown, every car and CPU driver, every chase
// camera, every tagged particle effect and the lap counter each flip their own pause flag.
#include "platform/engine/Component.hpp"

class PauseManager : public skid::Component {
    SKID_COMPONENT(PauseManager)
  public:
    PauseManager();

    void PauseGame();
    // Whether the last PauseGame() paused the race (each call flips it), for the pause controls
    // that must close the pause menu rather than open it again.
    bool isPaused() const { return paused_; }

  private:
    bool paused_ = false;
};
