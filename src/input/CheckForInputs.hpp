#pragma once
// The race's menu and pause watcher: a gamepad's validate button presses the selected menu control,
// and "P", Escape or a player's pad pause button opens the pause menu unless a results board is
// showing; the same press closes it again.
#include <string>
#include <vector>

#include "platform/devices/KeyId.hpp"
#include "platform/engine/Component.hpp"
#include "platform/ui/MenuFocus.hpp"

class PauseManager;

class CheckForInputs : public skid::Component {
    SKID_COMPONENT(CheckForInputs)
  public:
    static constexpr int kPadButtons = 20;

    skid::Ref<skid::MenuFocus> eventSystem;
    std::vector<std::string> l_gamepadNames;
    std::string inputValidateJoystick1;
    std::string inputValidateJoystick2;
    std::string inputPauseJoystick1;
    std::string inputPauseJoystick2;
    skid::Ref<skid::SceneObject> obj_Result;
    skid::Ref<skid::SceneObject> obj_SaveYourScore;

    CheckForInputs();
    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;

    void updateInputs();
    skid::KeyId FindTheKeyIdUpdate() const;
    skid::KeyId FindThePauseKeyIdUpdate() const;
    void F_OpenMenu();

  private:
    // True when the validate press was handled and the rest of the frame's work is skipped.
    bool gamepadValidate(skid::SceneObject& selected);
    bool pauseWanted(const skid::SceneObject* selected, bool anyDown) const;
    bool resultsAllowPause() const;
    void pressSelected(skid::SceneObject& selected);
    void closeMenu(PauseManager& manager);
};
