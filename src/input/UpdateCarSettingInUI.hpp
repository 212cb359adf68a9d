#pragma once
// Leaving the remapping screen: every car reloads its bindings so that the changes take effect.
#include "platform/engine/Component.hpp"

class UpdateCarSettingInUI : public skid::Component {
    SKID_COMPONENT(UpdateCarSettingInUI)
  public:
    UpdateCarSettingInUI();

    void updateAllCarInputsWhenExitInputMenu();
};
