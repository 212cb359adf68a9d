/*
 * Runs the remapping screen for two players. Bindings travel from the settings store into
 * ListOfInputs and from there into the row texts; storeBinding changes store and list together.
 * onFrame turns a press on a selected row into ChangeInput, and a pad press on a navigation
 * control into a device switch or a return to the defaults. Each player has a shown device,
 * keyboard or gamepad, which decides which list the rows display. Closing the screen stops any
 * waiting row and then has the cars take the stored bindings.
 */
#include "input/SetupInputs.hpp"

#include "input/UpdateCarSettingInUI.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/MenuInputModule.hpp"
#include "platform/ui/Text.hpp"

using skid::KeyId;

namespace {

constexpr int kPlayers = 2;
// Validate, Back and Pause: gamepad-only rows, hidden while the keyboard is shown.
constexpr int kFirstPadOnlyRow = static_cast<int>(InputAction::Validate);
// In InputAction order these are rows 6 to 8. Fire, row 9, lies past them and stays visible for
// both devices.
constexpr int kLastPadOnlyRow = static_cast<int>(InputAction::Pause);

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Gives null when the row has no "txt" child or that child has no Text; setText accepts null.
skid::Text* valueTextOf(const skid::SceneObject& row) {
    skid::SceneObject* txt = row.findChild("txt");
    return txt ? txt->getComponent<skid::Text>() : nullptr;
}

void setText(skid::Text* text, std::string_view value) {
    if (text)
        text->text = std::string(value);
}

}  // namespace

SetupInputs::SetupInputs() {
    registerSequence("New_Input_Keyboard", &SetupInputs::New_Input_Keyboard);
    registerSequence("New_Input_Gamepad", &SetupInputs::New_Input_Gamepad);
    registerMessage("EnableDisabled_SetupInput", &SetupInputs::EnableDisabled_SetupInput);
    registerMessage("InitWhenButtonInputsIsPressed", &SetupInputs::InitWhenButtonInputsIsPressed);
    registerMessage("ControllerType", &SetupInputs::ControllerType);
    registerMessage("DefaultInputsParameters", &SetupInputs::DefaultInputsParameters);
    registerMessage("InputsData", &SetupInputs::InputsData);
    registerMessage("InputsNoData", &SetupInputs::InputsNoData);
    registerMessage("StopAllSequences", &SetupInputs::StopAllSequences);
}

void SetupInputs::describe(skid::Fields& f) {
    f("b_Enabled", b_Enabled)("m_Text", m_Text)("b_WaitForInputs", b_WaitForInputs);
    f("eventSystem", eventSystem)("l_gamepadNames", l_gamepadNames);
    f("s_ControllerType", s_ControllerType)("s_ControllerTypeP2", s_ControllerTypeP2);
    f("s_currentButtonToModify", s_currentButtonToModify)("ListOfInputs", ListOfInputs);
    f("ListOfVisualizationObjects", ListOfVisualizationObjects)("defaultInputsValues", defaultInputsValues);
}

// Left for player 2 gives "Btn_Left_J2"; onFrame tells the player from the "J2" in such a name.
std::string SetupInputs::rowName(InputAction action, int player) {
    return "Btn_" + std::string(InputBindings::kActionNames[static_cast<int>(action)]) + "_J" +
           std::to_string(player);
}

void SetupInputs::onStart() {
    skid::SceneObject* events = scene().find("EventSystem");
    eventSystem = events ? events->getComponent<skid::MenuFocus>() : nullptr;
    if (!eventSystem)
        skid::Log::warning("Zorvel : You need an EventSystem gameObject on your scene");
    // Sized before any value is loaded or defaulted, because listOf and LoadInputsValues index
    // these lists without checking. Each holds ten entries, the nine table actions and Fire.
    ListOfInputs.resize(kPlayers);
    for (ListOfInputsEntry& entry : ListOfInputs) {
        entry.Desktop.resize(InputBindings::kAllActionCount);
        entry.Gamepad.resize(InputBindings::kAllActionCount);
    }
    skid::SettingsStore* store = context().store;
    // A store without bindings is filled with the full defaults. One that has them keeps them and
    // gains only the fire keys it lacks, before the lists are loaded.
    if (store && !InputBindings::hasBindings(*store)) {
        DefaultInputsParameters();
    } else {
        if (store)
            InputBindings::writeMissing(*store, InputBindings::fireDefaults());
        LoadInputsValues();
    }
    s_ControllerType = s_ControllerTypeP2 = kKeyboard;
    setControllerText("Btn_Choose_Controller_J1", 1);
    setControllerText("Btn_Choose_Controller_J2", 2);
    // 2 means both players here, not player 2.
    SwitchInputFromGamepadToDesktop(2);
    started_ = true;
}

void SetupInputs::onEnabled() {
    // The Enter or click that opened the screen must not also confirm the row focused on opening.
    openedOnFrame_ = context().time.frameCount;
    // Until onStart has sized the lists they cannot be loaded, so an enable that comes earlier
    // leaves that work to onStart.
    if (started_)
        InitWhenButtonInputsIsPressed();
}

void SetupInputs::onDisabled() {
    // Waiting rows are given up first, so none is still listening when the cars read their
    // bindings.
    StopAllSequences();
    // However the screen closes (its Back control, or a resume that hides the whole pause page),
    // the cars take the bindings it stored.
    if (auto* cars = object().getComponent<UpdateCarSettingInUI>())
        cars->updateAllCarInputsWhenExitInputMenu();
}

// Every opening returns both players to the keyboard, whichever device was shown last. The lists
// are loaded first because the rows are filled from them.
void SetupInputs::InitWhenButtonInputsIsPressed() {
    LoadInputsValues();
    s_ControllerType = s_ControllerTypeP2 = kKeyboard;
    setControllerText("Btn_Choose_Controller_J1", 1);
    setControllerText("Btn_Choose_Controller_J2", 2);
    SwitchInputFromGamepadToDesktop(2);
}

void SetupInputs::EnableDisabled_SetupInput(bool enabled) {
    b_Enabled = enabled;
}

void SetupInputs::setControllerText(std::string_view control, int player) {
    if (skid::SceneObject* o = scene().find(control))
        setText(valueTextOf(*o), deviceOf(player));
}

std::string& SetupInputs::deviceOf(int player) {
    return player == 2 ? s_ControllerTypeP2 : s_ControllerType;
}

std::vector<std::string>& SetupInputs::listOf(int player, InputDevice device) {
    // player must be 1 or 2; the index is not checked.
    ListOfInputsEntry& entry = ListOfInputs[player - 1];
    return device == InputDevice::Pad ? entry.Gamepad : entry.Desktop;
}

const std::string& SetupInputs::shownValue(int player, int row) {
    const auto& list = listOf(player, showsGamepad(player) ? InputDevice::Pad : InputDevice::Desktop);
    // The result is a reference, so a row past the end of the list needs an empty string that
    // outlives the call.
    static const std::string kNone;
    return row < static_cast<int>(list.size()) ? list[row] : kNone;
}

void SetupInputs::LoadInputsValues() {
    skid::SettingsStore* store = context().store;
    // Without a store the lists keep the values they have.
    if (!store)
        return;
    for (int p = 1; p <= kPlayers; ++p) {
        for (int i = 0; i < InputBindings::kAllActionCount; ++i) {
            const auto action = static_cast<InputAction>(i);
            listOf(p, InputDevice::Desktop)[i] =
                store->getString(InputBindings::key(p, InputDevice::Desktop, action));
            listOf(p, InputDevice::Pad)[i] =
                store->getString(InputBindings::key(p, InputDevice::Pad, action));
        }
    }
}

void SetupInputs::SwitchInputFromKeyboardToGamepad(int player) {
    showDeviceFor(player, true);
}

void SetupInputs::SwitchInputFromGamepadToDesktop(int player) {
    showDeviceFor(player, false);
}

// The player argument is an index here, unlike in showDevice: 0 is player 1, 1 is player 2 and 2
// is both. With 1, p = 1 fails (1 is not 0) and p = 2 passes.
void SetupInputs::showDeviceFor(int player, bool gamepad) {
    for (int p = 1; p <= kPlayers; ++p) {
        if (player == 2 || player == p - 1)
            showDevice(p, gamepad);
    }
}

void SetupInputs::showDevice(int player, bool gamepad) {
    if (player - 1 >= static_cast<int>(ListOfVisualizationObjects.size()))
        return;
    VisualizationEntry& rows = ListOfVisualizationObjects[player - 1];
    const InputDevice device = gamepad ? InputDevice::Pad : InputDevice::Desktop;
    const auto& values = listOf(player, device);
    // Row r shows values[r], so the scene must list its rows in InputAction order. The number of
    // Names sets how many rows are handled; the other lists may be shorter and are checked one by
    // one.
    for (std::size_t r = 0; r < rows.Names.size(); ++r) {
        if (r < rows.InputNames.size() && r < values.size())
            setText(rows.InputNames[r].get(), values[r]);
        const int row = static_cast<int>(r);
        // Every row has had its text set by now; only rows 6 to 8 go on to be shown or hidden, and
        // those without a button are left as they are.
        if (row < kFirstPadOnlyRow || row > kLastPadOnlyRow || r >= rows.Buttons.size() || !rows.Buttons[r])
            continue;
        if (rows.Names[r])
            rows.Names[r]->object().setActive(gamepad);
        rows.Buttons[r]->setActive(gamepad);
        if (r < rows.Shadow.size() && rows.Shadow[r])
            rows.Shadow[r]->setActive(gamepad);
    }
}

// Each player is redrawn with the device already chosen, so one can stay on the gamepad while the
// other shows the keyboard.
void SetupInputs::refreshRows() {
    for (int p = 1; p <= kPlayers; ++p)
        showDevice(p, showsGamepad(p));
}

KeyId SetupInputs::FindTheKeyIdUpdate() const {
    const skid::InputDevices* input = context().input;
    return input ? input->lowestKeyDown() : KeyId::None;
}

KeyId SetupInputs::FindTheKeyId() const {
    const skid::InputDevices* input = context().input;
    return input ? input->lowestKeyHeld() : KeyId::None;
}

void SetupInputs::onFrame() {
    const KeyId press = FindTheKeyIdUpdate();
    skid::SceneObject* selected = eventSystem ? eventSystem->selected() : nullptr;
    const bool justOpened = context().time.frameCount == openedOnFrame_;
    // While a row waits for its new key, b_WaitForInputs keeps that key from confirming another
    // row.
    if (b_Enabled && !justOpened && press != KeyId::None && !b_WaitForInputs && selected &&
        selected->compareTag(kRowTag)) {
        for (int p = 1; p <= kPlayers; ++p) {
            // The flag is read again for each player, so a wait begun for player 1 also holds off
            // player 2 in the same frame.
            if (b_WaitForInputs || !contains(selected->name(), "J" + std::to_string(p)))
                continue;
            if (confirmsRow(p, press)) {
                // The name is recorded before ChangeInput is called, so it is already set when the
                // change starts.
                s_currentButtonToModify = selected->name();
                ChangeInput(valueTextOf(*selected), p);
            }
            if (p == 2)
                return;
        }
    }
    // The order of these tests matters: a press other than None proves there are input devices,
    // and a selection proves there is an event system. pressIsAlsoFocusSubmit and navigationButton
    // use both unchecked.
    if (press != KeyId::None && contains(skid::keyName(press), "Joystick") && selected &&
        selected->compareTag(kNavigationTag) && !pressIsAlsoFocusSubmit())
        navigationButton(*selected);
}

// Return and the mouse confirm a row on either device. A pad button does so only while that
// player's rows show the gamepad.
bool SetupInputs::confirmsRow(int player, KeyId press) {
    const std::string_view name = skid::keyName(press);
    if (press == KeyId::Return || contains(name, "Mouse"))
        return true;
    return showsGamepad(player) && contains(name, "Button");
}

bool SetupInputs::pressIsAlsoFocusSubmit() const {
    // The focus service has already clicked the control for its submit button this frame.
    const skid::MenuInputModule* module = eventSystem->inputModule();
    return eventSystem->navigationEnabled() && module && context().input->buttonDown(module->submitButton);
}

void SetupInputs::navigationButton(const skid::SceneObject& selected) {
    eventSystem->setNavigationEnabled(false);
    const std::string& name = selected.name();
    if (name == "Btn_Choose_Controller_J1" || name == "Btn_Choose_Controller_J2") {
        // "Btn_Choose_Controller_J2" gives index 1, and the test below then needs at least two
        // connected pads. With fewer the device stays as it is.
        const int index = name.back() == '1' ? 0 : 1;
        if (context().input->gamepadCount() > index) {
            toggleDevice(index);
            setText(valueTextOf(selected), deviceOf(index + 1));
        }
    } else if (name == "Btn_DefaultValue") {
        DefaultInputsParameters();
    }
    eventSystem->setNavigationEnabled(true);
}

void SetupInputs::toggleDevice(int playerIndex) {
    // deviceOf counts players from 1 and the Switch methods from 0, hence the two forms of the
    // same player.
    std::string& device = deviceOf(playerIndex + 1);
    if (device == kKeyboard) {
        device = kGamepad;
        SwitchInputFromKeyboardToGamepad(playerIndex);
    } else {
        device = kKeyboard;
        SwitchInputFromGamepadToDesktop(playerIndex);
    }
}

void SetupInputs::ControllerType(int playerIndex) {
    const skid::InputDevices* input = context().input;
    // Index 0 needs one connected pad and index 1 needs two; any other index is ignored.
    if (playerIndex < 0 || playerIndex > 1 || !input || input->gamepadCount() <= playerIndex)
        return;
    toggleDevice(playerIndex);
    // The new device name is written on the selected control, or nowhere when nothing is selected.
    if (skid::SceneObject* selected = eventSystem ? eventSystem->selected() : nullptr)
        setText(valueTextOf(*selected), deviceOf(playerIndex + 1));
}

void SetupInputs::DefaultInputsParameters() {
    if (defaultInputsValues)
        InputsData();
    else
        InputsNoData();
}

void SetupInputs::InputsData() {
    if (defaultInputsValues)
        writeDefaults(InputBindings::fromAsset(*defaultInputsValues.get()));
}

void SetupInputs::InputsNoData() {
    writeDefaults(InputBindings::builtInDefaults());
}

void SetupInputs::writeDefaults(const std::vector<InputBinding>& bindings) {
    for (const InputBinding& b : bindings)
        storeBinding(b.player, b.device, b.action, b.value);
    // Restoring the defaults restores the fire controls with them.
    for (const InputBinding& b : InputBindings::fireDefaults())
        storeBinding(b.player, b.device, b.action, b.value);
    // The rows are redrawn once, after all 40 bindings (36 from the table and four for fire) are
    // in the lists.
    refreshRows();
}

// Store and list change together, so the rows show what is stored. Without a store the new value
// lives only in the list.
void SetupInputs::storeBinding(int player, InputDevice device, InputAction action, const std::string& value) {
    if (skid::SettingsStore* store = context().store)
        store->setString(InputBindings::key(player, device, action), value);
    auto& list = listOf(player, device);
    const auto i = static_cast<std::size_t>(action);
    if (i < list.size())
        list[i] = value;
}

void SetupInputs::StopAllSequences() {
    stopAllSequences();
    // A row stopped while waiting would otherwise keep every row deaf the next time the screen opens.
    b_WaitForInputs = false;
    // A sequence stopped half-way can no longer turn navigation back on itself, so it is done
    // here.
    if (eventSystem)
        eventSystem->setNavigationEnabled(true);
    for (int p = 1; p <= kPlayers; ++p)
        setText(infoOf(p), "");
    // The rows are written again from the lists, so any other text left in a waiting row gives way
    // to its binding.
    refreshRows();
}

skid::Text* SetupInputs::infoOf(int player) {
    // Players count from 1. One without an entry in the scene gives null, which setText ignores.
    if (player < 1 || player - 1 >= static_cast<int>(ListOfVisualizationObjects.size()))
        return nullptr;
    return ListOfVisualizationObjects[player - 1].Info.get();
}

// Finds the row by the object name of its button and writes back the value for the device that
// player is showing. The first match ends the search; false means that no row has this name.
bool SetupInputs::restoreRow(std::string_view control) {
    for (int p = 1; p <= kPlayers && p - 1 < static_cast<int>(ListOfVisualizationObjects.size()); ++p) {
        VisualizationEntry& rows = ListOfVisualizationObjects[p - 1];
        for (std::size_t r = 0; r < rows.Buttons.size(); ++r) {
            if (rows.Buttons[r] && rows.Buttons[r]->name() == control) {
                // A row without an entry in InputNames uses the "txt" child of its button instead.
                setText(r < rows.InputNames.size() ? rows.InputNames[r].get() : valueTextOf(*rows.Buttons[r]),
                        shownValue(p, static_cast<int>(r)));
                return true;
            }
        }
    }
    return false;
}
