#pragma once
// The remapping screen: one row per action for each player, showing either the keyboard or the
// gamepad bindings. Confirming a row makes it wait ("press key") for the next key, pad button or
// full axis deflection, which is stored and shown, or refused with a short message under that
// player's rows. The screen can also write every default again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/DefaultInputsValues.hpp"
#include "input/InputBindings.hpp"
#include "platform/devices/KeyId.hpp"
#include "platform/engine/Component.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/Text.hpp"

// One player's row widgets; every list is indexed by action.
struct VisualizationEntry {
    skid::RefList<skid::Text> Names;
    skid::RefList<skid::SceneObject> Buttons;
    skid::RefList<skid::SceneObject> Shadow;
    skid::RefList<skid::Text> InputNames;
    skid::Ref<skid::Text> Info;

    void describe(skid::Fields& f) {
        f("Names", Names)("Buttons", Buttons)("Shadow", Shadow)("InputNames", InputNames)("Info", Info);
    }
};

class SetupInputs : public skid::Component {
    SKID_COMPONENT(SetupInputs)
  public:
    static constexpr std::string_view kKeyboard = "Keyboard";
    static constexpr std::string_view kGamepad = "Gamepad";
    static constexpr std::string_view kRowTag = "btnRemapInput";
    static constexpr std::string_view kNavigationTag = "btnNavigationInputMenu";
    static constexpr float kMessageSeconds = 2.0f;

    bool b_Enabled = false;
    skid::Ref<skid::Text> m_Text;
    bool b_WaitForInputs = false;
    skid::Ref<skid::MenuFocus> eventSystem;
    std::vector<std::string> l_gamepadNames;
    std::string s_ControllerType{kKeyboard};
    std::string s_ControllerTypeP2{kKeyboard};
    std::string s_currentButtonToModify;
    skid::RecordList<ListOfInputsEntry> ListOfInputs;
    skid::RecordList<VisualizationEntry> ListOfVisualizationObjects;
    skid::DataRef<DefaultInputsValues> defaultInputsValues;

    SetupInputs();
    void describe(skid::Fields& f) override;
    void onStart() override;
    // Shown again: the rows take the stored bindings; hidden: no row keeps waiting.
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

    // Bound to the screen's controls.
    void EnableDisabled_SetupInput(bool enabled);
    void InitWhenButtonInputsIsPressed();
    void ControllerType(int playerIndex);
    void DefaultInputsParameters();
    void InputsData();
    void InputsNoData();
    void StopAllSequences();

    void LoadInputsValues();
    // `player` 0 or 1 shows that player's rows for the device; 2 shows every player's.
    void SwitchInputFromKeyboardToGamepad(int player);
    void SwitchInputFromGamepadToDesktop(int player);
    void NewTextInfo(skid::Text* text, const std::string& message);

    // The row whose value text is `valueText` starts waiting for player 1 or 2.
    void ChangeInput(skid::Text* valueText, int player);
    void UpdateStoredKeyboardInputs(const std::string& name);
    void UpdateStoredGamepadInputs(const std::string& name, int gamepad);
    skid::KeyId FindTheKeyIdUpdate() const;
    skid::KeyId FindTheKeyId() const;

    skid::TimedSequence New_Input_Keyboard();
    skid::TimedSequence New_Input_Gamepad();

    // "Btn_" + action + "_J" + player, the name of a row's control.
    static std::string rowName(InputAction action, int player);

  private:
    std::string& deviceOf(int player);
    bool showsGamepad(int player) { return deviceOf(player) == kGamepad; }
    std::vector<std::string>& listOf(int player, InputDevice device);
    const std::string& shownValue(int player, int row);
    void showDeviceFor(int playerIndexOrBoth, bool gamepad);
    void showDevice(int player, bool gamepad);
    void toggleDevice(int playerIndex);
    bool pressIsAlsoFocusSubmit() const;
    void navigationButton(const skid::SceneObject& selected);
    bool confirmsRow(int player, skid::KeyId press);
    void refreshRows();
    // The row named `control` shows its stored value again; false when no row has that name.
    bool restoreRow(std::string_view control);
    void restoreEditedRow();
    void refuse(const std::string& message);
    int editedPlayer() const;
    skid::Text* infoOf(int player);
    void setControllerText(std::string_view control, int player);
    void gamepadNamesNow();
    void storeBinding(int player, InputDevice device, InputAction action, const std::string& value);
    void writeDefaults(const std::vector<InputBinding>& bindings);
    skid::TimedSequence showMessage(skid::Ref<skid::Text> text, std::string message);

    bool started_ = false;
    std::uint64_t openedOnFrame_ = 0;
};
