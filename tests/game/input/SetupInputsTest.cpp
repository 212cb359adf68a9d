// The remapping screen on scripted devices: confirming a row, the waits for a key or a pad input,
// every refusal message, Left and Right sharing an axis, the default restore and the device switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "input/CheckForInputs.hpp"
#include "input/InputBindings.hpp"
#include "input/SetupInputs.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/MenuInputModule.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

namespace input_test {
namespace {

using skid::KeyId;

// The screen with both players' rows (every action, fire included), their message texts, the
// device and default controls, the focus service and a pause watcher whose pad bindings it refreshes.
class RemapRig {
  public:
    // Builds the whole page but does not start it, so a test can still change the store or hide
    // the page before the first opening. With `pads` at 1, player 2 has no pad of their own.
    explicit RemapRig(int pads = 2) {
        world.context().store = store.get();
        world.context().input = &input;
        for (int pad = 0; pad < pads; ++pad)
            input.connectGamepad(pad, "Pad");
        skid::Scene& s = world.scene();
        skid::SceneObject& events = s.createObject("EventSystem");
        focus = &events.addComponent<skid::MenuFocus>();
        // Only Return submits through the menu module, so a pad button that confirms a row in
        // these tests is not the module's doing.
        events.addComponent<skid::MenuInputModule>().setSubmitButton("Return");
        watcher = &s.createObject("Check_GamepadInputs").addComponent<CheckForInputs>();
        skid::SceneObject& root = s.createObject("Page_Remap");
        screen = &root.addComponent<SetupInputs>();
        screen->b_Enabled = true;
        screen->ListOfVisualizationObjects.resize(2);
        for (int p = 1; p <= 2; ++p) {
            // Players count from 1 in row names and stored keys, but from 0 in this list.
            VisualizationEntry& rows = screen->ListOfVisualizationObjects[p - 1];
            for (int a = 0; a < InputBindings::kAllActionCount; ++a) {
                const std::string name = SetupInputs::rowName(static_cast<InputAction>(a), p);
                rows.Names.push_back(&s.createObject("Label_" + name, &root).addComponent<skid::Text>());
                skid::SceneObject& row = s.createObject(name, &root);
                row.setTag("btnRemapInput");
                rows.Buttons.push_back(&row);
                // Names, Buttons, Shadow and InputNames grow together, so one index means the same
                // action in all four. The null keeps Shadow in step.
                rows.Shadow.push_back(nullptr);
                rows.InputNames.push_back(&s.createObject("txt", &row).addComponent<skid::Text>());
            }
            rows.Info = &s.createObject("Info_J" + std::to_string(p), &root).addComponent<skid::Text>();
        }
        for (const char* name :
             {"Btn_Choose_Controller_J1", "Btn_Choose_Controller_J2", "Btn_DefaultValue"}) {
            skid::SceneObject& o = s.createObject(name, &root);
            o.setTag("btnNavigationInputMenu");
            s.createObject("txt", &o).addComponent<skid::Text>();
        }
    }

    void start() {
        world.start();
        world.runFrame();
    }
    // The feed runs between beginFrame and runFrame, so whatever it sets belongs to the frame the
    // scene then runs. Feeding after runFrame would leave the assertions looking at a frame
    // without the input.
    template <class Feed>
    void frame(Feed feed) {
        input.beginFrame(1.0f / 60);
        feed(input);
        world.runFrame();
    }
    void idle(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            frame([](skid::InputDevices&) {});
    }
    // A press and its release in one frame, then a quiet frame.
    void tap(KeyId key) {
        frame([key](skid::InputDevices& in) {
            in.setKey(key, true);
            in.setKey(key, false);
        });
        // The quiet frame keeps the tap that confirms a row apart from the key offered to it next.
        idle();
    }
    // The row must be showing: find returns null for a hidden one, as the pad-only rows prove in
    // the first test.
    void select(const std::string& name) { focus->setSelected(world.scene().find(name)); }
    // Selects the row and confirms it the way its player's device does.
    void confirm(const std::string& row, KeyId with = KeyId::Return) {
        select(row);
        tap(with);
    }
    void fullAxis(const std::string& axis, float value) {
        frame([&](skid::InputDevices& in) { in.setAxis(axis, value); });
    }
    // The "txt" value of a row or of a navigation control.
    std::string shown(const std::string& row) {
        // Nothing is checked for null on the way, so ask only for rows that are showing and have a
        // "txt" child.
        return world.scene().find(row)->findChild("txt")->getComponent<skid::Text>()->text;
    }
    std::string info(int player) { return screen->ListOfVisualizationObjects[player - 1].Info->text; }
    std::string stored(const std::string& key) { return store->getString(key); }

    // The store and the devices are declared before the world because its context holds plain
    // pointers to them. Members are destroyed in reverse order, so the world goes first, while
    // both still exist.
    std::unique_ptr<skid::SettingsStore> store = skid::SettingsStore::openInMemory();
    skid::InputDevices input;
    skid::test::TestWorld world{"Menu"};
    skid::MenuFocus* focus = nullptr;
    CheckForInputs* watcher = nullptr;
    SetupInputs* screen = nullptr;
};

TEST(SetupInputsTest, FirstOpeningWritesEveryDefaultAndShowsTheKeyboardRows) {
    RemapRig rig;
    rig.start();
    // The four fire controls are one for each of two players on each of two devices, and 36 + 4 =
    // 40.
    EXPECT_EQ(rig.store->keys().size(), 40u) << "the 36 bindings and the four fire controls";
    EXPECT_EQ(rig.shown("Btn_Left_J1"), "LeftArrow");
    EXPECT_EQ(rig.shown("Btn_Fire_J2"), "LeftShift");
    EXPECT_FALSE(rig.world.scene().find("Btn_Pause_J1")) << "pad-only rows hide for the keyboard";
    EXPECT_TRUE(rig.world.scene().find("Btn_Respawn_J1"));
}

// One row offered one key. For a refusal storedAfter is the row's default, so it also proves that
// nothing was written.
struct KeyboardCase {
    const char* name;
    const char* row;
    KeyId key;
    const char* storedAfter;  // the row's binding afterwards
    const char* message;      // in the row's player's message text, "" for none
};

TEST(SetupInputsTest, KeyboardRowsTakeAFreeKeyAndRefuseEverythingElse) {
    const KeyboardCase cases[] = {
        {"a free key", "Btn_Left_J1", KeyId::A, "A", ""},
        {"player 2's free key", "Btn_Fire_J2", KeyId::Q, "Q", ""},
        {"bound to player 2", "Btn_Left_J1", KeyId::F, "LeftArrow", "Key is already used"},
        {"the row's own key", "Btn_Respawn_J2", KeyId::C, "C", "Key is already used"},
        {"escape cancels", "Btn_Acceleration_J1", KeyId::Escape, "UpArrow", "Input canceled"},
        {"a pad button", "Btn_Break_J2", KeyId::Joystick2Button3, "D", "Joystick button is not allowed"},
        {"a mouse button", "Btn_Left_J1", KeyId::Mouse1, "LeftArrow", "Mouse button is not allowed"},
    };
    for (const KeyboardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own rig, since a key taken by one case would count as used in the
        // next.
        RemapRig rig;
        rig.start();
        rig.confirm(c.row);
        EXPECT_EQ(rig.shown(c.row), "press key");
        EXPECT_TRUE(rig.screen->b_WaitForInputs);
        rig.tap(c.key);
        // Row names end in the player's digit, so '2' - '0' gives 2. This holds for one-digit
        // players only.
        const int player = std::string(c.row).back() - '0';
        // Cuts off "Btn_" (4 characters) in front and "_J1" (3) behind. "Btn_Left_J1" has 11
        // characters, so 11 - 7 = 4 are kept from position 4, "Left", and the key becomes
        // PP_1_Desktop_Left.
        const std::string action = std::string(c.row).substr(4, std::string(c.row).size() - 7);
        EXPECT_EQ(rig.stored("PP_" + std::to_string(player) + "_Desktop_" + action), c.storedAfter);
        EXPECT_EQ(rig.shown(c.row), c.storedAfter);
        EXPECT_EQ(rig.info(player), c.message);
        EXPECT_FALSE(rig.screen->b_WaitForInputs);
        // Navigation has to be on after a refusal as well as after a success, or the player could
        // not move to another row.
        EXPECT_TRUE(rig.focus->navigationEnabled());
        // Just past the two seconds a message stays up.
        rig.world.runSeconds(2.1);
        EXPECT_EQ(rig.info(player), "") << "messages clear after two seconds";
    }
}

TEST(SetupInputsTest, EscapeBoundToARowIsRefusedAsUsedRatherThanCancelling) {
    RemapRig rig;
    rig.store->setString("PP_1_Desktop_Left", "LeftArrow");  // a complete set is present
    // The binding belongs to player 2 and the row to player 1, so the used-key check covers both
    // players. It also comes before the cancel check: in the table above the same Escape, bound to
    // nothing, cancels.
    rig.store->setString("PP_2_Desktop_Other", "Escape");
    rig.start();
    rig.confirm("Btn_Right_J1");
    rig.tap(KeyId::Escape);
    EXPECT_EQ(rig.info(1), "Key is already used");
}

TEST(SetupInputsTest, ANewerMessageReplacesTheOlderAtOnceEvenForTheOtherPlayer) {
    RemapRig rig;
    rig.start();
    rig.confirm("Btn_Left_J1");
    // F is one of player 2's defaults, so this leaves a refusal in player 1's text. The cancel
    // below follows a few frames later, well before that message's two seconds are over.
    rig.tap(KeyId::F);
    rig.confirm("Btn_Left_J2");
    rig.tap(KeyId::Escape);
    EXPECT_EQ(rig.info(2), "Input canceled");
    EXPECT_EQ(rig.info(1), "Key is already used")
        << "the older message is left, never cleared by its own wait";
    rig.world.runSeconds(2.1);
    EXPECT_EQ(rig.info(2), "");
}

TEST(SetupInputsTest, PadAxesSteerBothWaysAndOnlyAFullDeflectionCounts) {
    RemapRig rig;
    rig.start();
    rig.select("Btn_Choose_Controller_J1");
    // A pad button on the selected device control switches player 1 from keyboard to gamepad.
    rig.tap(KeyId::Joystick1Button5);
    EXPECT_EQ(rig.screen->s_ControllerType, "Gamepad");
    EXPECT_EQ(rig.shown("Btn_Choose_Controller_J1"), "Gamepad");
    EXPECT_TRUE(rig.world.scene().find("Btn_Pause_J1")) << "pad rows show for the gamepad";
    EXPECT_EQ(rig.shown("Btn_Left_J1"), "Joystick1Axis1");

    // Player 1 is on the gamepad now, so the row is confirmed with a button of pad 1 instead of
    // Return.
    rig.confirm("Btn_Left_J1", KeyId::Joystick1Button16);
    ASSERT_TRUE(rig.screen->b_WaitForInputs);
    rig.fullAxis("Joystick1Axis3", 0.99f);
    EXPECT_TRUE(rig.screen->b_WaitForInputs) << "0.99 is not taken";
    // Full deflection counts in either direction: -1.0 ends the wait where 0.99 did not.
    rig.fullAxis("Joystick1Axis3", -1.0f);
    EXPECT_FALSE(rig.screen->b_WaitForInputs);
    EXPECT_EQ(rig.stored("PP_1_Pad_Left"), "Joystick1Axis3");
    // The stored name carries no direction, so binding Left also moves Right to the same axis, in
    // the store and on the screen.
    EXPECT_EQ(rig.stored("PP_1_Pad_Right"), "Joystick1Axis3");
    EXPECT_EQ(rig.shown("Btn_Right_J1"), "Joystick1Axis3");
}

TEST(SetupInputsTest, PadButtonsRowsRefuseAxesAndOtherPlayersPads) {
    RemapRig rig;
    rig.start();
    // The argument counts players from 0: 0 switches player 1 and 1 switches player 2.
    rig.screen->ControllerType(0);
    rig.screen->ControllerType(1);
    ASSERT_EQ(rig.screen->s_ControllerTypeP2, "Gamepad");

    rig.confirm("Btn_Respawn_J1", KeyId::Joystick1Button16);
    // A full deflection would satisfy a steering row, but Respawn takes buttons only. The wait
    // ends with the message, and the row shows its old button again instead of "press key".
    rig.fullAxis("Joystick1Axis6", 1.0f);
    EXPECT_EQ(rig.info(1), "You need to use a Joystick button");
    EXPECT_EQ(rig.shown("Btn_Respawn_J1"), "Joystick1Button19");
    EXPECT_EQ(rig.stored("PP_1_Pad_Respawn"), "Joystick1Button19");

    rig.confirm("Btn_Fire_J2", KeyId::Joystick2Button16);
    // The button is never released: the press alone settles the wait. It comes from pad 1 while
    // the row is player 2's, so the message names the pad that is expected.
    rig.frame([](skid::InputDevices& in) { in.setKey(KeyId::Joystick1Button5, true); });
    EXPECT_EQ(rig.info(2), "You need to use Joystick 2");
    EXPECT_EQ(rig.stored("PP_2_Pad_Fire"), "Joystick2Button18");
    EXPECT_EQ(rig.shown("Btn_Fire_J2"), "Joystick2Button18");
}

TEST(SetupInputsTest, APadButtonIsStoredAndThePauseWatcherTakesItAtOnce) {
    RemapRig rig;
    rig.start();
    rig.screen->ControllerType(1);
    rig.confirm("Btn_Pause_J2", KeyId::Joystick2Button16);
    rig.frame([](skid::InputDevices& in) { in.setKey(KeyId::Joystick2Button8, true); });
    EXPECT_EQ(rig.stored("PP_2_Pad_Pause"), "Joystick2Button8");
    EXPECT_EQ(rig.shown("Btn_Pause_J2"), "Joystick2Button8");
    // The watcher holds its own copy of the pause binding. Without the refresh it would go on
    // listening for the old button after the store had changed.
    EXPECT_EQ(rig.watcher->inputPauseJoystick2, "Joystick2Button8");

    rig.confirm("Btn_Fire_J2", KeyId::Joystick2Button16);
    // Escape cancels a wait for a pad input too, and the stored button stays.
    rig.frame([](skid::InputDevices& in) { in.setKey(KeyId::Escape, true); });
    EXPECT_EQ(rig.info(2), "Input canceled");
    EXPECT_EQ(rig.stored("PP_2_Pad_Fire"), "Joystick2Button18");
}

TEST(SetupInputsTest, WithOnePadPlayerTwoStaysOnTheKeyboard) {
    RemapRig rig(1);
    rig.start();
    // Both ways of switching are tried for player 2, the direct call and the pad button on the
    // device control, and neither may leave the keyboard while one pad is connected.
    rig.screen->ControllerType(1);
    rig.select("Btn_Choose_Controller_J2");
    rig.tap(KeyId::Joystick1Button5);
    EXPECT_EQ(rig.screen->s_ControllerTypeP2, "Keyboard");
    rig.screen->ControllerType(0);
    EXPECT_EQ(rig.screen->s_ControllerType, "Gamepad");
}

TEST(SetupInputsTest, DefaultsComeBackFromThePadOnTheDefaultControlAndRowsShowThem) {
    RemapRig rig;
    rig.start();
    rig.confirm("Btn_Acceleration_J1");
    rig.tap(KeyId::A);
    rig.confirm("Btn_Fire_J1");
    rig.tap(KeyId::K);
    // Makes sure the change reached the store. Otherwise the checks below would pass even if
    // nothing had been restored.
    ASSERT_EQ(rig.stored("PP_1_Desktop_Acceleration"), "A");
    rig.select("Btn_DefaultValue");
    // The press comes from pad 2 although both players are still on the keyboard.
    rig.tap(KeyId::Joystick2Button4);
    EXPECT_EQ(rig.stored("PP_1_Desktop_Acceleration"), "UpArrow");
    EXPECT_EQ(rig.stored("PP_1_Desktop_Fire"), "Space");
    EXPECT_EQ(rig.shown("Btn_Acceleration_J1"), "UpArrow");
    EXPECT_EQ(rig.shown("Btn_Fire_J1"), "Space");
}

TEST(SetupInputsTest, LeavingWhileARowWaitsRestoresItAndTheNextOpeningWorks) {
    RemapRig rig;
    rig.start();
    rig.confirm("Btn_Left_J1");
    // Stops the screen in the middle of the wait. The row must get its binding's name back,
    // because "press key" is only a display text and no key will follow to replace it.
    rig.screen->StopAllSequences();
    EXPECT_EQ(rig.shown("Btn_Left_J1"), "LeftArrow");
    EXPECT_TRUE(rig.focus->navigationEnabled());
    // The row is still selected, so only the ended wait keeps A from being stored.
    rig.tap(KeyId::A);
    EXPECT_EQ(rig.stored("PP_1_Desktop_Left"), "LeftArrow") << "no longer waiting";

    rig.store->setString("PP_1_Desktop_Break", "B");  // changed elsewhere meanwhile
    // Opening again reads the store afresh, which is why the B written behind the screen's back
    // appears.
    rig.screen->InitWhenButtonInputsIsPressed();
    EXPECT_EQ(rig.shown("Btn_Break_J1"), "B");
    rig.confirm("Btn_Left_J1");
    rig.tap(KeyId::A);
    EXPECT_EQ(rig.stored("PP_1_Desktop_Left"), "A");
}

TEST(SetupInputsTest, TheEnterThatOpensTheScreenDoesNotAlsoConfirmItsFirstRow) {
    RemapRig rig;
    skid::SceneObject& page = rig.screen->object();
    // Hidden before start(), so the screen opens for the first time in the very frame that carries
    // the Return press.
    page.setActive(false);
    rig.start();
    rig.frame([&](skid::InputDevices& in) {
        in.setKey(KeyId::Return, true);
        // The page is shown before the row is selected, since find does not return hidden objects.
        page.setActive(true);
        rig.select("Btn_Left_J1");
    });
    EXPECT_FALSE(rig.screen->b_WaitForInputs);
    EXPECT_EQ(rig.shown("Btn_Left_J1"), "LeftArrow");
    // Return has to come up first, so that the confirm below is a new press and not the one that
    // opened the page.
    rig.frame([](skid::InputDevices& in) { in.setKey(KeyId::Return, false); });
    rig.confirm("Btn_Left_J1");
    EXPECT_TRUE(rig.screen->b_WaitForInputs) << "the next Enter does";
}

TEST(SetupInputsTest, ConfirmingAnotherRowEndsTheEarlierPressKey) {
    RemapRig rig;
    rig.start();
    rig.screen->b_Enabled = false;
    rig.confirm("Btn_Left_J1");
    EXPECT_FALSE(rig.screen->b_WaitForInputs) << "a disabled screen ignores rows";
    rig.screen->b_Enabled = true;
    rig.confirm("Btn_Left_J1");
    rig.screen->StopAllSequences();
    // Plants a leftover "press key" by hand, because StopAllSequences has just restored the real
    // text. Confirming player 2's row must then rewrite player 1's row from its binding.
    rig.world.scene().find("Btn_Left_J1")->findChild("txt")->getComponent<skid::Text>()->text = "press key";
    rig.confirm("Btn_Right_J2");
    EXPECT_EQ(rig.shown("Btn_Left_J1"), "LeftArrow");
    EXPECT_EQ(rig.shown("Btn_Right_J2"), "press key");
}

}  // namespace
}  // namespace input_test
