// Remapping as a player does it, in the shipped game: player 1's accelerate set to "A" on the menu's
// controls page drives the car in the next race (and the arrow no longer does), and player 2's pad
// fire set in a race paused to remap fires as soon as the screen closes.
#include <gtest/gtest.h>

#include "frontend/RaceChoices.hpp"
#include "game/ShippedGame.hpp"
#include "game/input/ShootProbe.hpp"
#include "input/SetupInputs.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "vehicle/CarController.hpp"

namespace scenario_test {
namespace {

using skid::KeyId;

// Frame time handed to both the input and the frame loop, and the divisor hold uses to turn
// seconds into frames.
constexpr float kDt = 1.0f / 60;

// Plays the game one frame at a time with keys set directly on its input devices, so a test
// decides in which frame a key goes down or up. A test stores its race choices, calls load, and
// then uses the other helpers, which all work on the scene that load left in active.
class RemapScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = makeShippedGame(data.path());
        ASSERT_TRUE(game);
        loop = std::make_unique<skid::FrameLoop>(game->context());
    }

    // Gives the new scene three frames before active is pointed at it, so pages and cars have run
    // before a test looks at them. A failed assertion here returns from this helper only; the test
    // body itself carries on.
    void load(const char* scene) {
        ASSERT_TRUE(game->loader().loadScene(scene));
        for (int i = 0; i < 3; ++i)
            game->runFrame(kDt);
        active = game->loader().activeScene();
        ASSERT_NE(active, nullptr);
    }
    // A frame whose input is fed by `feed` after the frame's edges are cleared.
    template <class Feed>
    void frame(Feed feed) {
        // Input must be set between these two calls: a key set before beginFrame would have its
        // press edge cleared before the scene saw it.
        game->input().beginFrame(kDt);
        feed(game->input());
        loop->runFrame(*active, kDt);
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i)
            frame([](skid::InputDevices&) {});
    }
    // Takes two frames, one with the key down and one with it up, so the game sees a single press
    // edge and a single release edge.
    void tap(KeyId key) {
        frame([key](skid::InputDevices& in) { in.setKey(key, true); });
        frame([key](skid::InputDevices& in) { in.setKey(key, false); });
    }
    // The key is set once and keeps its state through the idle frames, until another call changes
    // it. The cast truncates: 2 / kDt falls just under 120 and gives 119, which with the frame
    // that sets the key makes 120.
    void hold(KeyId key, bool down, float seconds) {
        frame([&](skid::InputDevices& in) { in.setKey(key, down); });
        idle(static_cast<int>(seconds / kDt));
    }
    // Fires the button directly, whatever is focused, then leaves two frames for the page to
    // react.
    void click(const char* control) {
        skid::SceneObject* o = active->find(control);
        ASSERT_NE(o, nullptr) << control << " is not on screen";
        o->getComponent<skid::Button>()->click();
        idle(2);
    }
    // Moves the focus without pressing anything; the next tap then acts on this control.
    void select(const char* control) {
        skid::SceneObject* o = active->find(control);
        ASSERT_NE(o, nullptr) << control << " is not on screen";
        active->find("EventSystem")->getComponent<skid::MenuFocus>()->setSelected(o);
    }
    // Has no null checks, so the row and its "txt" child must exist in the active scene.
    std::string rowText(const char* row) {
        return active->find(row)->findChild("txt")->getComponent<skid::Text>()->text;
    }
    CarController* car(int player) {
        for (CarController* c : active->findComponents<CarController>()) {
            if (c->playerNumber == player)
                return c;
        }
        return nullptr;
    }
    // Cars are held during the countdown, so driving and firing wait for it. The wait gives up
    // after 600 frames, ten seconds, and the last assertion turns that into a failure.
    void untilTheRaceRuns() {
        CarController* one = car(1);
        ASSERT_NE(one, nullptr);
        for (int i = 0; i < 600 && one->b_CountdownActivate; ++i)
            idle(1);
        ASSERT_FALSE(one->b_CountdownActivate);
    }

    // Declaration order matters: members are destroyed in reverse, so the loop goes before the
    // game whose context it was given, and the game before the directory it stores its data in.
    skid::test::ScratchDirectory data;
    std::unique_ptr<skid::GameApp> game;
    std::unique_ptr<skid::FrameLoop> loop;
    // Borrowed from the loader and null until load has run.
    skid::Scene* active = nullptr;
};

TEST_F(RemapScenarioTest, AccelerateRemappedToAInTheMenuDrivesTheNextRaceAndTheArrowNoLongerDoes) {
    RaceChoices{.mode = "Arcade", .players = 1}.store(game->store());
    load("Menu");
    click("Btn_Options");
    click("Btn_Controls");
    EXPECT_EQ(rowText("Btn_Acceleration_J1"), "UpArrow");
    select("Btn_Acceleration_J1");
    // Return on the focused row starts the capture, which the row shows as "press key"; the next
    // key tapped becomes the binding.
    tap(KeyId::Return);
    EXPECT_EQ(rowText("Btn_Acceleration_J1"), "press key");
    tap(KeyId::A);
    EXPECT_EQ(rowText("Btn_Acceleration_J1"), "A");
    // The binding is already in the store before the page is left, which is how it can reach a
    // race loaded later.
    EXPECT_EQ(game->store().getString("PP_1_Desktop_Acceleration"), "A");
    click("Btn_Back");

    load("Track_Harbour");
    untilTheRaceRuns();
    CarController* one = car(1);
    const skid::Vec3 start = one->transform().position();
    hold(KeyId::UpArrow, true, 2);
    // The second of idling after the release lets any movement end before the position is taken,
    // so it can't be counted as the work of the A key below.
    hold(KeyId::UpArrow, false, 1);
    const skid::Vec3 afterArrow = one->transform().position();
    EXPECT_LT(skid::distance(start, afterArrow), 1.0f) << "the old key no longer drives";
    hold(KeyId::A, true, 2);
    EXPECT_GT(skid::distance(afterArrow, one->transform().position()), 3.0f) << "A drives the car";
}

// Both pads are connected before the track loads. The probe counts shots in total, so each later
// check compares with the running sum, not with zero.
TEST_F(RemapScenarioTest, PlayerTwosPadFireRemappedInAPausedRaceFiresOnceTheScreenCloses) {
    RaceChoices{.mode = "Arcade", .players = 2}.store(game->store());
    game->input().connectGamepad(100, "Pad A");
    game->input().connectGamepad(101, "Pad B");
    load("Track_Harbour");
    untilTheRaceRuns();
    CarController* two = car(2);
    ASSERT_NE(two, nullptr);
    // The probe hangs under player 2's car.
    input_test::ShootProbe& probe =
        active->createObject("Launcher", &two->object()).addComponent<input_test::ShootProbe>();
    // One shot with the default button first proves that the probe works, so a count that stays
    // put later means the button is dead.
    tap(KeyId::Joystick2Button18);
    ASSERT_EQ(probe.shots, 1) << "the default pad fire";

    tap(KeyId::P);
    click("Btn_Controls");
    select("Btn_Choose_Controller_J2");
    // This click switches the row to "Gamepad", after which the fire row shows the pad's binding.
    click("Btn_Choose_Controller_J2");
    EXPECT_EQ(rowText("Btn_Choose_Controller_J2"), "Gamepad");
    EXPECT_EQ(rowText("Btn_Fire_J2"), "Joystick2Button18");
    select("Btn_Fire_J2");
    // With the fire row focused, this pad button does what Return does for the keyboard: it starts
    // the capture. Button 4, tapped next, is the one stored.
    tap(KeyId::Joystick2Button16);
    ASSERT_EQ(rowText("Btn_Fire_J2"), "press key");
    tap(KeyId::Joystick2Button4);
    EXPECT_EQ(rowText("Btn_Fire_J2"), "Joystick2Button4");
    EXPECT_EQ(game->store().getString("PP_2_Pad_Fire"), "Joystick2Button4");
    click("Btn_Back");
    EXPECT_TRUE(active->find("Btn_Resume")) << "back on the pause buttons";
    tap(KeyId::P);
    ASSERT_FALSE(two->b_Pause) << "resumed";
    EXPECT_TRUE(active->find("Page_Race"));

    tap(KeyId::Joystick2Button4);
    EXPECT_EQ(probe.shots, 2) << "the new button fires at once";
    tap(KeyId::Joystick2Button18);
    // Still 2: the total would be 3 if the old button had fired as well.
    EXPECT_EQ(probe.shots, 2) << "the old one no longer does";
}

TEST_F(RemapScenarioTest, ResumingStraightFromTheRemappingScreenStillGivesTheCarsTheNewKeys) {
    RaceChoices{.mode = "Arcade", .players = 1}.store(game->store());
    game->input().connectGamepad(100, "Pad A");
    load("Track_Harbour");
    untilTheRaceRuns();
    tap(KeyId::P);
    click("Btn_Controls");
    select("Btn_Acceleration_J1");
    tap(KeyId::Return);
    tap(KeyId::W);
    ASSERT_EQ(game->store().getString("PP_1_Desktop_Acceleration"), "W");
    // A click on empty space leaves nothing selected, where the pad's pause button resumes at once.
    active->find("EventSystem")->getComponent<skid::MenuFocus>()->setSelected(nullptr);
    // Resumes without passing through Btn_Back, so the new key has to reach the car on this path
    // too.
    tap(KeyId::Joystick1Button9);
    CarController* one = car(1);
    ASSERT_FALSE(one->b_Pause);
    EXPECT_FALSE(active->find("Panel_Remap"));
    // Checks the car's own field, since a correct value in the store alone would not show that the
    // running car picked it up.
    EXPECT_EQ(one->key_Up, KeyId::W);
}

}  // namespace
}  // namespace scenario_test
