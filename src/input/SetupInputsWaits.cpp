// The remapping screen's waits: a row confirmed by a player waits for the next key (keyboard) or
// pad input (gamepad), stores what it gets or refuses it with a message under that player's rows.
#include <cmath>

#include "input/CheckForInputs.hpp"
#include "input/SetupInputs.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/Text.hpp"

using skid::KeyId;

namespace {

constexpr int kPlayers = 2;
constexpr int kPadButtons = 20;
constexpr int kAxesPerPad = 10;
// Axes are read only for the first two pads, while buttons are read for each connected pad.
constexpr int kPadsWithAxes = 2;

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool isAxis(const std::string& name) {
    return contains(name, "Axis");
}

// `pad` counts from 0 but the name counts from 1, and the button number stays as it is: pad 0,
// button 3 gives "Joystick1Button3". The wait compares this text with skid::keyName, so the two
// spellings must agree.
std::string padButtonName(int pad, int button) {
    return "Joystick" + std::to_string(pad + 1) + "Button" + std::to_string(button);
}

}  // namespace

// Expects s_currentButtonToModify to hold the row's name already: the loop below uses it to leave
// this row on "press key", and the waits use it to decide which binding to write.
void SetupInputs::ChangeInput(skid::Text* valueText, int player) {
    m_Text = valueText;
    // Menu navigation stays off while the row waits, so the press meant as a binding does not also
    // move the focus. Both wait sequences turn it back on as their last step.
    if (eventSystem)
        eventSystem->setNavigationEnabled(false);
    b_WaitForInputs = true;
    if (m_Text)
        m_Text->text = "press key";
    // A "press key" left on another row by an earlier wait goes back to its value.
    for (int p = 1; p <= kPlayers && p - 1 < static_cast<int>(ListOfVisualizationObjects.size()); ++p) {
        for (const auto& row : ListOfVisualizationObjects[p - 1].Buttons) {
            if (row && row->name() != s_currentButtonToModify)
                restoreRow(row->name());
        }
    }
    gamepadNamesNow();
    // The press that confirmed the row must not be taken as its new input.
    if (skid::InputDevices* input = context().input)
        input->resetAxes();
    if (player != 1 && player != 2)
        return;
    startSequence(showsGamepad(player) ? "New_Input_Gamepad" : "New_Input_Keyboard");
}

// The index keeps two pads of the same model apart: two called "Pad" become "Pad : 0" and "Pad :
// 1". UpdateStoredGamepadInputs builds the same text to recognise a pad, so a change of format has
// to be made in both places.
void SetupInputs::gamepadNamesNow() {
    l_gamepadNames.clear();
    if (const skid::InputDevices* input = context().input) {
        const std::vector<std::string> pads = input->connectedGamepads();
        for (std::size_t i = 0; i < pads.size(); ++i)
            l_gamepadNames.push_back(pads[i] + " : " + std::to_string(i));
    }
}

// Relies on the "_J" + player ending that rowName gives. A name without "J2" counts as player 1.
int SetupInputs::editedPlayer() const {
    return contains(s_currentButtonToModify, "J2") ? 2 : 1;
}

void SetupInputs::restoreEditedRow() {
    restoreRow(s_currentButtonToModify);
}

void SetupInputs::refuse(const std::string& message) {
    restoreEditedRow();
    NewTextInfo(infoOf(editedPlayer()), message);
}

// Waits for one key, then stores or refuses it. The loop ends on a key and does not look at
// b_WaitForInputs, so clearing that flag elsewhere does not end this wait; the sequence itself has
// to be stopped.
skid::TimedSequence SetupInputs::New_Input_Keyboard() {
    const skid::InputDevices* input = context().input;
    KeyId key = KeyId::None;
    while (key == KeyId::None) {
        while (!input || !input->anyKeyDown())
            co_await skid::nextFrame();
        key = FindTheKeyId();
        // A press may still yield no key id. Without this yield the outer loop would test the same
        // frame again and again and never return control.
        if (key == KeyId::None)
            co_await skid::nextFrame();
    }
    b_WaitForInputs = false;
    const std::string name(skid::keyName(key));
    bool used = false;
    // Looks through the keyboard lists of both players, since they share one keyboard. The edited
    // row's present key counts too, so pressing it again is refused and the row keeps it.
    for (const ListOfInputsEntry& entry : ListOfInputs) {
        for (const std::string& bound : entry.Desktop)
            used = used || bound == name;
    }
    // The order decides the message: a key that is already bound is reported as used before its
    // kind is looked at, and that includes Escape.
    if (used) {
        refuse("Key is already used");
    } else if (contains(name, "Button")) {
        refuse("Joystick button is not allowed");
    } else if (contains(name, "Mouse")) {
        refuse("Mouse button is not allowed");
        if (!eventSystem || !eventSystem->selected())
            refreshRows();
    } else if (key == KeyId::Escape) {
        refuse("Input canceled");
    } else {
        if (m_Text)
            m_Text->text = name;
        UpdateStoredKeyboardInputs(name);
    }
    if (eventSystem)
        eventSystem->setNavigationEnabled(true);
}

// Finds the action by rebuilding each row name and comparing it with the edited one, so a control
// whose name does not follow rowName stores nothing.
void SetupInputs::UpdateStoredKeyboardInputs(const std::string& name) {
    for (int p = 1; p <= kPlayers; ++p) {
        for (int i = 0; i < InputBindings::kAllActionCount; ++i) {
            const auto action = static_cast<InputAction>(i);
            if (s_currentButtonToModify == rowName(action, p))
                storeBinding(p, InputDevice::Desktop, action, name);
        }
    }
}

skid::TimedSequence SetupInputs::New_Input_Gamepad() {
    gamepadNamesNow();
    const skid::InputDevices* input = context().input;
    while (b_WaitForInputs) {
        // Counted again on each pass, so a pad connected during the wait is polled. Without an
        // input device the count is 0, which keeps the loop body from using the null pointer.
        const int pads = input ? input->gamepadCount() : 0;
        for (int i = 0; i < pads && b_WaitForInputs; ++i) {
            for (int a = 1; i < kPadsWithAxes && a <= kAxesPerPad; ++a) {
                const std::string axis = "Joystick" + std::to_string(i + 1) + "Axis" + std::to_string(a);
                // Only a full deflection: a resting stick drifts, and half a trigger is no choice.
                if (std::fabs(input->axisRaw(axis)) == 1.0f) {
                    b_WaitForInputs = false;
                    UpdateStoredGamepadInputs(axis, i);
                }
            }
            for (KeyId key : skid::allKeyIds()) {
                if (key == KeyId::None || !input->keyHeld(key))
                    continue;
                if (key == KeyId::Escape) {
                    b_WaitForInputs = false;
                    refuse("Input canceled");
                }
                // A button name carries its pad number, so it matches only when `i` is the pad
                // that was pressed. That makes `i` the right pad to pass on for the ownership
                // check.
                for (int b = 0; b < kPadButtons; ++b) {
                    if (skid::keyName(key) == padButtonName(i, b)) {
                        b_WaitForInputs = false;
                        UpdateStoredGamepadInputs(padButtonName(i, b), i);
                    }
                }
            }
            if (contains(skid::keyName(FindTheKeyId()), "Mouse")) {
                refuse("Mouse button is not allowed");
                if (!eventSystem || !eventSystem->selected())
                    refreshRows();
            }
        }
        // Also awaited after the pass that took an input, so navigation returns a frame later and
        // not in the frame of the captured press.
        co_await skid::nextFrame();
    }
    if (eventSystem)
        eventSystem->setNavigationEnabled(true);
}

// Stores the input only if it came from the pad belonging to the edited row's player. For a "_J2"
// row pressed on pad 0, the producer ends in " : 0" but l_gamepadNames[1] ends in " : 1", so
// nothing is stored and the message asks for Joystick 2.
void SetupInputs::UpdateStoredGamepadInputs(const std::string& name, int gamepad) {
    const std::vector<std::string> pads =
        context().input ? context().input->connectedGamepads() : std::vector<std::string>{};
    const std::string producer = gamepad >= 0 && gamepad < static_cast<int>(pads.size())
                                     ? pads[gamepad] + " : " + std::to_string(gamepad)
                                     : "";
    bool accepted = false;
    for (int p = 1; p <= kPlayers && p - 1 < static_cast<int>(pads.size()); ++p) {
        for (int i = 0; i < InputBindings::kAllActionCount; ++i) {
            const auto action = static_cast<InputAction>(i);
            // Player p edits with pad p - 1 only.
            if (s_currentButtonToModify != rowName(action, p) ||
                p - 1 >= static_cast<int>(l_gamepadNames.size()) || l_gamepadNames[p - 1] != producer)
                continue;
            // Set before the axis test, so an axis refused from the right pad gets only its own
            // message and not the wrong-pad one as well.
            accepted = true;
            const bool steering = action == InputAction::Left || action == InputAction::Right;
            // Depends on the order of InputAction: Respawn and each action after it take buttons
            // only. A new action's place in the enum decides whether it accepts an axis.
            const bool buttonsOnly = i >= static_cast<int>(InputAction::Respawn);
            if (buttonsOnly && isAxis(name)) {
                NewTextInfo(infoOf(p), "You need to use a Joystick button");
                restoreEditedRow();
                continue;
            }
            storeBinding(p, InputDevice::Pad, action, name);
            if (m_Text)
                m_Text->text = name;
            // One axis steers both ways, so Left and Right always share it.
            if (steering && isAxis(name)) {
                const InputAction other =
                    action == InputAction::Left ? InputAction::Right : InputAction::Left;
                storeBinding(p, InputDevice::Pad, other, name);
                // Takes a player index from 0. It redraws the player's rows, because the partner
                // row has just changed as well and m_Text covers only the edited one.
                SwitchInputFromKeyboardToGamepad(p - 1);
            }
        }
    }
    if (!accepted) {
        skid::SceneObject* selected = eventSystem ? eventSystem->selected() : nullptr;
        for (int p = 1; p <= kPlayers && p - 1 < static_cast<int>(ListOfVisualizationObjects.size()); ++p) {
            for (const auto& row : ListOfVisualizationObjects[p - 1].Buttons) {
                if (row && (row.get() == selected || row->name() == s_currentButtonToModify)) {
                    restoreRow(row->name());
                    NewTextInfo(infoOf(p), "You need to use Joystick " + std::to_string(p));
                }
            }
        }
    }
    // Runs after refused inputs as well as stored ones; a scene without this object skips it.
    if (skid::SceneObject* watcher = scene().find("Check_GamepadInputs")) {
        if (auto* check = watcher->getComponent<CheckForInputs>())
            check->updateInputs();
    }
}

// Messages share one sequence name so that a new one ends the previous timer. Otherwise a message
// shown 1.5 seconds after another would be cleared by the older timer after only half a second.
void SetupInputs::NewTextInfo(skid::Text* text, const std::string& message) {
    stopSequence("NewTextInfo");
    startSequence(showMessage(text, message), "NewTextInfo");
}

// Both parameters are taken by value because the coroutine outlives the call that started it; a
// reference to the caller's string could dangle by the time it is read.
skid::TimedSequence SetupInputs::showMessage(skid::Ref<skid::Text> text, std::string message) {
    if (text)
        text->text = message;
    co_await skid::seconds(kMessageSeconds);
    if (text)
        text->text.clear();
}
