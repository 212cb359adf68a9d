#pragma once
// Pauses and resumes a race with one toggle: the countdown, every car and CPU driver, every chase
// camera, every tagged particle effect and the lap counter each flip their own pause flag.
#include "platform/engine/Component.hpp"

class PauseManager : public skid::Component {
    SKID_COMPONENT(PauseManager)
  public:
    PauseManager();

    void PauseGame();
};
