/*
 * Watches each frame's key presses for two things: a gamepad's validate button, which presses the
 * selected menu control, and a pause key or button, which toggles the pause menu. onFrame tries
 * the validate press first and looks at pausing only when that press was not handled. Both
 * searches compare key names with binding strings that updateInputs copies from the settings
 * store, so a binding changed in the store has no effect here until updateInputs runs again: at
 * start, by message or from F_OpenMenu. F_OpenMenu serves both directions and hands over to
 * closeMenu when the race is already paused.
 */
#include "input/CheckForInputs.hpp"

#include "core/Game_Manager.hpp"
#include "core/PauseManager.hpp"
#include "frontend/Menu_Manager.hpp"
#include "input/InputBindings.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/MenuInputModule.hpp"

using skid::KeyId;

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// "P" always pauses; Escape does too, as players expect of it in every game.
bool isKeyboardPauseKey(KeyId key) {
    return key == KeyId::P || key == KeyId::Escape;
}

// The first key, in KeyId order, that went down this frame and whose name passes `accept`.
template <class Accept>
KeyId firstDown(const skid::InputDevices* input, Accept accept) {
    // Without input devices the result is None, the same as when nothing matches, so callers need
    // no null test of their own.
    if (!input)
        return KeyId::None;
    for (KeyId key : skid::allKeyIds()) {
        if (key != KeyId::None && input->keyDown(key) && accept(skid::keyName(key)))
            return key;
    }
    return KeyId::None;
}

}  // namespace

CheckForInputs::CheckForInputs() {
    registerMessage("updateInputs", &CheckForInputs::updateInputs);
    registerMessage("F_OpenMenu", &CheckForInputs::F_OpenMenu);
}

void CheckForInputs::describe(skid::Fields& f) {
    f("eventSystem", eventSystem)("l_gamepadNames", l_gamepadNames);
    f("inputValidateJoystick1", inputValidateJoystick1)("inputValidateJoystick2", inputValidateJoystick2);
    f("inputPauseJoystick1", inputPauseJoystick1)("inputPauseJoystick2", inputPauseJoystick2);
    f("obj_Result", obj_Result)("obj_SaveYourScore", obj_SaveYourScore);
}

void CheckForInputs::onStart() {
    skid::SceneObject* events = scene().find("EventSystem");
    eventSystem = events ? events->getComponent<skid::MenuFocus>() : nullptr;
    // With no focus service onFrame treats nothing as selected: the pause keys still work, the
    // validate button does nothing.
    if (!eventSystem)
        skid::Log::warning("Zorvel : You need an EventSystem gameObject on your scene");
    updateInputs();
}

void CheckForInputs::updateInputs() {
    skid::SettingsStore* store = context().store;
    // Player 1's pause binding, for example, is read from PP_1_Pad_Pause. Without a store every
    // binding stays unbound.
    auto read = [store](int player, InputAction action) {
        return store ? store->getString(InputBindings::key(player, InputDevice::Pad, action)) : std::string();
    };
    inputValidateJoystick1 = read(1, InputAction::Validate);
    inputValidateJoystick2 = read(2, InputAction::Validate);
    inputPauseJoystick1 = read(1, InputAction::Pause);
    inputPauseJoystick2 = read(2, InputAction::Pause);
}

KeyId CheckForInputs::FindTheKeyIdUpdate() const {
    // An unbound binding ("") is no key name, so it never matches.
    return firstDown(context().input, [this](std::string_view name) {
        return name == inputValidateJoystick1 || name == inputValidateJoystick2;
    });
}

KeyId CheckForInputs::FindThePauseKeyIdUpdate() const {
    return firstDown(context().input, [this](std::string_view name) {
        // "P" and "Escape" are accepted beside the two pad bindings, so the keyboard can pause
        // whatever the store holds.
        return name == inputPauseJoystick1 || name == inputPauseJoystick2 || name == "P" || name == "Escape";
    });
}

void CheckForInputs::onFrame() {
    const skid::InputDevices* input = context().input;
    const bool anyDown = input && input->anyKeyDown();
    skid::SceneObject* selected = eventSystem ? eventSystem->selected() : nullptr;
    // A handled validate press ends the frame here; otherwise a button bound to both validate and
    // pause could press the control and toggle the menu at once.
    if (anyDown && selected && selected->compareTag("Untagged") && gamepadValidate(*selected))
        return;
    if (pauseWanted(selected, anyDown) && resultsAllowPause())
        F_OpenMenu();
}

bool CheckForInputs::gamepadValidate(skid::SceneObject& selected) {
    const std::string press(skid::keyName(FindTheKeyIdUpdate()));
    // Only pad buttons go further; a validate binding that names a key or an axis stops here.
    // Passing this test also means that firstDown had input devices to search, so they are used
    // below without a null test.
    if (!contains(press, "Button"))
        return false;
    l_gamepadNames.clear();
    const std::vector<std::string> pads = context().input->connectedGamepads();
    for (std::size_t i = 0; i < pads.size(); ++i)
        l_gamepadNames.push_back(pads[i] + " : " + std::to_string(i));
    for (std::size_t i = 0; i < pads.size(); ++i) {
        for (int b = 0; b < kPadButtons; ++b) {
            // Pads are indexed from 0 but named from 1: "Joystick2Button0" matches i = 1, b = 0,
            // and so needs two connected pads. A button that matches no connected pad presses
            // nothing, yet the press still counts as handled.
            if (press == "Joystick" + std::to_string(i + 1) + "Button" + std::to_string(b))
                pressSelected(selected);
        }
    }
    return true;
}

void CheckForInputs::pressSelected(skid::SceneObject& selected) {
    // The focus service handles its submit before the frame hooks run; when this press was also its
    // submit button it has pressed the control already, and a second press would undo a toggle.
    const skid::MenuInputModule* module = eventSystem->inputModule();
    if (eventSystem->navigationEnabled() && module && context().input->buttonDown(module->submitButton))
        return;
    // Focus navigation is held off while the control reacts, then turned on, even if it was off
    // before the press.
    eventSystem->setNavigationEnabled(false);
    // The control named "Mute" is worked by message; a method of that name in ToggleSoundManager
    // flips the toggle.
    if (selected.name() == "Mute") {
        scene().sendMessage(selected, "GamePadMuteUnMuteSound");
    } else if (auto* button = selected.getComponent<skid::Button>()) {
        button->click();
    }
    eventSystem->setNavigationEnabled(true);
}

bool CheckForInputs::pauseWanted(const skid::SceneObject* selected, bool anyDown) const {
    // A press counts when nothing is selected, or when the selection is tagged "btn_Pause". Any
    // other selected control blocks the pause keys.
    const bool pauseTagged = selected && selected->compareTag("btn_Pause");
    const bool free = anyDown && !selected;
    if (!free && !pauseTagged)
        return false;
    const KeyId key = FindThePauseKeyIdUpdate();
    // A pad binding must name a button here: "Joystick1Button9" passes, "Joystick1Axis5" does not.
    return isKeyboardPauseKey(key) || contains(skid::keyName(key), "Button");
}

bool CheckForInputs::resultsAllowPause() const {
    if (!obj_Result && !obj_SaveYourScore)
        return true;
    // With only one of the two boards set the pause menu stays shut.
    return obj_Result && obj_SaveYourScore && !obj_Result->activeInHierarchy() &&
           !obj_SaveYourScore->activeInHierarchy();
}

void CheckForInputs::F_OpenMenu() {
    // Read again before either branch, so pad buttons remapped during a pause are in use here once
    // the menu has closed.
    updateInputs();
    skid::Scene& s = scene();
    PauseManager* manager = nullptr;
    if (skid::SceneObject* pause = s.find("PauseManager"))
        manager = pause->getComponent<PauseManager>();
    // The same press that opened the menu closes it, and the race page comes back with it.
    if (manager && manager->isPaused()) {
        closeMenu(*manager);
        return;
    }
    if (skid::SceneObject* canvas = s.find("Canvas_MainMenu")) {
        if (auto* menu = canvas->getComponent<Menu_Manager>())
            menu->GoToOtherPageWithHisNumber(0);
        // The validate button acts on the selected control, so the menu opens with one already
        // selected.
        if (skid::SceneObject* sound = s.find("btn_Sound"); sound && eventSystem) {
            eventSystem->setSelected(sound);
            if (skid::MenuInputModule* module = eventSystem->inputModule())
                module->setSubmitButton("Submit");
        }
    }
    if (skid::SceneObject* touch = s.find("Canvas_MobileButtons"))
        s.sendMessage(*touch, "DeactivateMobileInput");
    if (manager)
        manager->PauseGame();
}

void CheckForInputs::closeMenu(PauseManager& manager) {
    skid::Scene& s = scene();
    if (skid::SceneObject* canvas = s.find("Canvas_MainMenu")) {
        if (auto* menu = canvas->getComponent<Menu_Manager>())
            menu->GoToOtherPageWithHisNumber(Game_Manager::kPageInRace);
    }
    // pauseWanted turns a press down while an ordinary control is selected, so the focus is
    // cleared to let the next pause press count.
    if (eventSystem)
        eventSystem->setSelected(nullptr);
    if (skid::SceneObject* touch = s.find("Canvas_MobileButtons"))
        s.sendMessage(*touch, "ActivateMobileInput");
    // Opening and closing both end in this call. F_OpenMenu reads isPaused before it to choose the
    // page and the touch message that go with it.
    manager.PauseGame();
}
