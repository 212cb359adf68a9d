// The race's pause and validate watcher: which presses open the pause menu under which selection,
// the results-board gates, the gamepad validate press, and a scene without an event system.
#include <gtest/gtest.h>

#include "game/input/PauseWatcherRig.hpp"
#include "platform/engine/Log.hpp"

namespace input_test {
namespace {

using skid::KeyId;

// Counts the sound toggle the options screen's sound control would carry.
class MuteProbe : public skid::Component {
    SKID_COMPONENT(MuteProbe)
  public:
    // The sound message is sent by name, so the handler has to be registered under exactly this
    // name to be counted.
    MuteProbe() { registerMessage("GamePadMuteUnMuteSound", &MuteProbe::GamePadMuteUnMuteSound); }
    void GamePadMuteUnMuteSound() { ++toggles; }
    int toggles = 0;
};

struct PauseCase {
    const char* selected;  // "" none, otherwise the selected control's tag
    KeyId key;
    bool opens;
};

TEST(CheckForInputsTest, PausePressesUnderEachSelection) {
    // With nothing selected, or a control tagged btn_Pause, the P key, Escape and button 9 of
    // either pad open the menu. Other tags block P and the pads, so a key meant for a focused
    // control does not also pause the race.
    const PauseCase cases[] = {
        {"", KeyId::P, true},
        {"btn_Pause", KeyId::P, true},
        {"", KeyId::Escape, true},
        {"btn_Pause", KeyId::Escape, true},
        {"btnRemapInput", KeyId::Escape, false},  // Escape cancels a remap there
        {"Untagged", KeyId::P, false},
        {"btnRemapInput", KeyId::P, false},
        {"", KeyId::Joystick2Button9, true},
        {"btn_Pause", KeyId::Joystick1Button9, true},
        {"Untagged", KeyId::Joystick1Button9, false},
        {"", KeyId::Joystick1Button16, false},  // the validate button is no pause button
        {"", KeyId::Q, false},
        {"", KeyId::Pause, false},  // the keyboard's Pause key is not the pause key
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(std::string("selected '") + c.selected + "', key " + std::string(skid::keyName(c.key)));
        PauseWatcherRig rig;
        // An empty tag creates no control, and the null pointer then leaves the focus system with
        // nothing selected.
        skid::SceneObject* control = *c.selected ? &rig.control("Btn_Any", c.selected) : nullptr;
        rig.start();
        rig.focus->setSelected(control);
        rig.press(c.key);
        EXPECT_EQ(rig.paused(), c.opens);
        EXPECT_EQ(rig.pausePageShown(), c.opens);
        EXPECT_EQ(rig.clicks, 0);
    }
}

// "Set" tells whether the watcher has a reference to the board, "shown" whether the board is
// active.
struct GateCase {
    bool resultSet, resultShown, saveSet, saveShown;
    bool opens;
};

TEST(CheckForInputsTest, ResultBoardsGateThePauseMenu) {
    // The menu opens only when both boards are set and both are hidden. A missing reference blocks
    // it just as a visible board does: in the fourth row the results board is hidden, but no save
    // board is set.
    const GateCase cases[] = {
        {true, false, true, false, true},   {true, true, true, false, false},
        {true, false, true, true, false},   {true, false, false, false, false},
        {false, false, true, false, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "result " << c.resultSet << c.resultShown << ", save " << c.saveSet << c.saveShown);
        PauseWatcherRig rig;
        // The object is created even when it is not handed to the watcher, so those rows differ
        // only in the missing reference.
        auto board = [&](const char* name, bool set, bool shown) {
            skid::SceneObject& o = rig.world.scene().createObject(name);
            o.setActive(shown);
            return set ? &o : nullptr;
        };
        rig.watcher->obj_Result = board("Page_Results", c.resultSet, c.resultShown);
        rig.watcher->obj_SaveYourScore = board("Page_SaveYourScore", c.saveSet, c.saveShown);
        rig.start();
        rig.press(KeyId::P);
        EXPECT_EQ(rig.paused(), c.opens);
        rig.press(KeyId::Joystick2Button9);
        EXPECT_FALSE(rig.paused()) << "the pad pause toggles back, or stays shut like P";
    }
}

TEST(CheckForInputsTest, EachPressTogglesThePauseAndPutsTheSoundControlInFocus) {
    PauseWatcherRig rig;
    skid::SceneObject& sound = rig.world.scene().createObject("btn_Sound");
    // Pausing moves the focus to this control, and P works only with no selection or with this
    // tag. Without the tag, the second P below would be blocked and the pause could not be closed.
    sound.setTag("btn_Pause");
    skid::MenuInputModule* module = rig.module;
    rig.start();
    rig.press(KeyId::P);
    EXPECT_TRUE(rig.paused());
    EXPECT_EQ(rig.focus->selected(), &sound);
    EXPECT_EQ(module->submitButton, "Submit");
    rig.press(KeyId::P);
    EXPECT_FALSE(rig.paused()) << "a control tagged btn_Pause lets P through again";
    EXPECT_EQ(rig.menu->CurrentPage, kRacePage) << "the pause page closes with the pause";
    EXPECT_EQ(rig.focus->selected(), nullptr);
    rig.press(KeyId::Escape);
    EXPECT_TRUE(rig.paused());
    EXPECT_EQ(rig.focus->selected(), &sound) << "opened again with the focus where keys can use it";
    // Opened with Escape and closed from a pad: all the pause inputs toggle one shared state, so
    // none has to be closed by the key that opened it.
    rig.press(KeyId::Joystick1Button9);
    EXPECT_FALSE(rig.paused());
    EXPECT_EQ(rig.menu->CurrentPage, kRacePage);
}

struct ValidateCase {
    const char* name;
    KeyId key;
    int clicks, toggles;
};

TEST(CheckForInputsTest, ValidatePressesTheSelectedControlOrTogglesTheSound) {
    // An ordinary control is clicked, while one named "Mute" gets the sound message instead of a
    // click. The name decides this, so renaming that control would change what validate does to
    // it.
    const ValidateCase cases[] = {
        {"Btn_Restart", KeyId::Joystick1Button16, 1, 0},
        {"Btn_Restart", KeyId::Joystick2Button16, 1, 0},
        {"Mute", KeyId::Joystick2Button16, 0, 1},
        {"Btn_Restart", KeyId::Joystick1Button17, 0, 0},  // back, not validate
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::string(skid::keyName(c.key)));
        PauseWatcherRig rig;
        skid::SceneObject& control = rig.control(c.name);
        // Every control carries the probe, so the Btn_Restart rows also prove that an ordinary
        // control is not sent the sound message.
        MuteProbe& probe = control.addComponent<MuteProbe>();
        rig.start();
        rig.focus->setSelected(&control);
        rig.press(c.key);
        EXPECT_EQ(rig.clicks, c.clicks);
        EXPECT_EQ(probe.toggles, c.toggles);
        EXPECT_TRUE(rig.focus->navigationEnabled());
        EXPECT_FALSE(rig.paused());
    }
}

TEST(CheckForInputsTest, ValidateActsOnlyForAMatchingButtonOfAConnectedPadOnAnUntaggedControl) {
    {
        PauseWatcherRig rig;
        skid::SceneObject& pauseControl = rig.control("Btn_Pause", "btn_Pause");
        rig.start();
        rig.focus->setSelected(&pauseControl);
        rig.press(KeyId::Joystick1Button16);
        EXPECT_EQ(rig.clicks, 0) << "a control tagged btn_Pause is not pressed by validate";
    }
    {
        // The any-pad name as a stored binding never equals a pad's own button name.
        PauseWatcherRig rig;
        // Written before start(), which is when the watcher copies its bindings. The stored name
        // is then compared as text: "JoystickButton16" differs from the "Joystick1Button16" that
        // the first pad reports, so that press does nothing.
        rig.store->setString("PP_1_Pad_Validate", "JoystickButton16");
        skid::SceneObject& control = rig.control("Btn_Restart");
        rig.start();
        rig.focus->setSelected(&control);
        EXPECT_EQ(rig.watcher->inputValidateJoystick1, "JoystickButton16");
        rig.press(KeyId::Joystick1Button16);
        EXPECT_EQ(rig.clicks, 0);
        rig.press(KeyId::Joystick2Button16);
        EXPECT_EQ(rig.clicks, 1) << "player 2's binding still works";
        // The watcher's list has one entry per connected pad, numbered from 0, while the key names
        // count pads from 1.
        EXPECT_EQ(rig.watcher->l_gamepadNames, (std::vector<std::string>{"Pad : 0", "Pad : 1"}));
    }
}

TEST(CheckForInputsTest, APadConfirmThatIsAlsoTheFocusSubmitPressesOnce) {
    // The same button reaches the control by two routes, the focus system's submit and the
    // watcher's validate. Clicks and toggles are added up, so the test fails both when the two
    // routes act together and when neither does; it does not say which one acted.
    for (const char* name : {"Btn_Restart", "Mute"}) {
        SCOPED_TRACE(name);
        PauseWatcherRig rig;
        rig.module->setSubmitButton("Submit");  // Return, Space or any pad's south button
        skid::SceneObject& control = rig.control(name);
        MuteProbe& probe = control.addComponent<MuteProbe>();
        rig.start();
        rig.focus->setSelected(&control);
        rig.press(KeyId::Joystick1Button16);
        EXPECT_EQ(rig.clicks + probe.toggles, 1);
    }
}

TEST(CheckForInputsTest, BindingsAreASnapshotUntilUpdateInputs) {
    PauseWatcherRig rig;
    rig.start();
    // Changed after start(), so the watcher still holds the old button until the message makes it
    // read the store again.
    rig.store->setString("PP_2_Pad_Pause", "Joystick2Button3");
    rig.press(KeyId::Joystick2Button3);
    EXPECT_FALSE(rig.paused());
    rig.world.scene().sendMessage(rig.watcher->object(), "updateInputs");
    rig.press(KeyId::Joystick2Button3);
    EXPECT_TRUE(rig.paused());
    // The menu is open by now, so a binding that still worked would close it; staying paused shows
    // that the old button is dead.
    rig.press(KeyId::Joystick2Button9);
    EXPECT_TRUE(rig.paused()) << "the old binding no longer pauses";
}

TEST(CheckForInputsTest, WithoutAnEventSystemItLogsAndStillPausesOnP) {
    // Created before the rig so that it catches what is logged while the scene starts. The
    // bindings are still loaded without an event system, and with no selection to consult, P opens
    // the menu.
    skid::Log::Capture log;
    PauseWatcherRig rig({.eventSystem = false});
    rig.start();
    EXPECT_TRUE(log.contains("Zorvel : You need an EventSystem gameObject on your scene"));
    EXPECT_EQ(rig.watcher->inputPauseJoystick2, "Joystick2Button9");
    rig.press(KeyId::P);
    EXPECT_TRUE(rig.paused());
    EXPECT_TRUE(rig.pausePageShown());
}

}  // namespace
}  // namespace input_test
