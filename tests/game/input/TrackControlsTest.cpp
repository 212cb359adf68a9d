// The shipped track's pause and touch controls: "P" pauses every car and the countdown and the next
// "P" resumes them; the touch buttons, once shown, drive player 1's car with two fingers at once.
#include <gtest/gtest.h>

#include "core/Countdown.hpp"
#include "game/ShippedGame.hpp"
#include "game/input/ShootProbe.hpp"
#include "input/InitMobileInputs.hpp"
#include "input/MobileInitAfterPause.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "vehicle/CarController.hpp"

namespace input_test {
namespace {

using skid::KeyId;

// Every frame in these tests lasts this long, whether the game or the fixture's own loop runs it,
// so frame counts convert to time: 30 frames are half a second and 600 are ten seconds.
constexpr float kDt = 1.0f / 60;

// Loads the harbour track as a one-player arcade race, then drives the scene with a frame loop of
// its own. That gives each test a place between clearing the input and running the scene where it
// can put key and touch events.
class TrackControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = makeShippedGame(data.path());
        ASSERT_TRUE(game);
        // Mode and player count go into the store before the scene loads, so that code reading
        // them during the load already finds these values.
        game->store().setString("Which_GameMode", "Arcade");
        game->store().setInt("HowManyPlayers", 1);
        ASSERT_TRUE(game->loader().loadScene("Track_Harbour"));
        // Three frames are only 0.05 s, so the start countdown is still running when a test body
        // begins. The fire key test depends on that.
        for (int i = 0; i < 3; ++i)
            game->runFrame(kDt);
        track = game->loader().activeScene();
        ASSERT_NE(track, nullptr);
        loop = std::make_unique<skid::FrameLoop>(game->context());
    }

    // A frame whose input is fed by `feed` after the frame's edges are cleared.
    template <class Feed>
    void frame(Feed feed) {
        // This must come before the feed: events fed earlier would have their edges cleared before
        // the scene ran, and a key press would go unseen.
        game->input().beginFrame(kDt);
        feed(game->input());
        loop->runFrame(*track, kDt);
    }
    // Press and release take a frame each, so P is up again on return and the next call gives a
    // fresh press. The scene has advanced two frames by then.
    void pressP() {
        frame([](skid::InputDevices& in) { in.setKey(KeyId::P, true); });
        frame([](skid::InputDevices& in) { in.setKey(KeyId::P, false); });
    }
    // Searches by player number instead of relying on the order in which the cars are found, and
    // returns null when no car has number 1.
    CarController* playerOne() const {
        for (CarController* car : track->findComponents<CarController>()) {
            if (car->playerNumber == 1)
                return car;
        }
        return nullptr;
    }
    // Window pixels of the middle of a control, the shipped window being 1280 x 720 with y down.
    static skid::Vec2 touchPoint(float canvasX, float canvasY) { return {canvasX, 720 - canvasY}; }

    // Declared before the game, so it is destroyed after it: the directory outlives the game that
    // was given its path.
    skid::test::ScratchDirectory data;
    std::unique_ptr<skid::GameApp> game;
    skid::Scene* track = nullptr;
    // Built from the game's context and declared after the game, so it is destroyed first and does
    // not outlive that context.
    std::unique_ptr<skid::FrameLoop> loop;
};

TEST_F(TrackControlsTest, PPausesEveryCarAndTheCountdownAndTheNextPResumes) {
    std::vector<CarController*> cars = track->findComponents<CarController>();
    ASSERT_EQ(cars.size(), 4u);
    Countdown* countdown = track->find("Game_Manager")->getComponent<Countdown>();
    ASSERT_NE(countdown, nullptr);
    ASSERT_TRUE(track->find("Check_GamepadInputs"));
    // A mouse click on the HUD fire button leaves it selected; P must still pause.
    auto* focus = track->find("EventSystem")->getComponent<skid::MenuFocus>();
    focus->setSelected(track->find("Canvas_MobileButtons")->findChild("Btn_HudFire"));

    pressP();
    EXPECT_TRUE(countdown->b_Pause);
    for (CarController* car : cars)
        EXPECT_TRUE(car->b_Pause) << car->object().name();
    // A successful find by name is read as the page being shown. The touch pause test uses the
    // reverse, a failed find, as proof that the page has closed.
    EXPECT_TRUE(track->find("Page_Pause")) << "the pause page shows";

    for (int i = 0; i < 30; ++i)
        frame([](skid::InputDevices&) {});
    pressP();
    EXPECT_FALSE(countdown->b_Pause);
    for (CarController* car : cars)
        EXPECT_FALSE(car->b_Pause) << car->object().name();
    // Resuming with the mouse leaves the resume control selected, and P still pauses after it.
    pressP();
    skid::SceneObject* resume = track->find("Btn_Resume");
    ASSERT_NE(resume, nullptr);
    focus->setSelected(resume);
    resume->getComponent<skid::Button>()->click();
    EXPECT_FALSE(countdown->b_Pause);
    // The pause flag is checked straight after the click, with no frame between, while the page
    // change is given one frame before it is looked up.
    frame([](skid::InputDevices&) {});
    EXPECT_TRUE(track->find("Page_Race")) << "back to the race page";
    pressP();
    EXPECT_TRUE(countdown->b_Pause);
}

TEST_F(TrackControlsTest, ShownTouchButtonsDrivePlayerOneWithTwoFingersAndTheHudFireButtonIsBound) {
    CarController* car = playerOne();
    ASSERT_NE(car, nullptr);
    skid::SceneObject* canvas = track->find("Canvas_MobileButtons");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getComponent<InitMobileInputs>()->carController.get(), car);
    // The group is looked up while it is still inactive, so this relies on findChild returning
    // hidden children too.
    skid::SceneObject* touch = canvas->findChild("Grp_TouchButtons");
    ASSERT_NE(touch, nullptr);
    EXPECT_FALSE(touch->activeSelf()) << "hidden on the desktop";
    skid::SceneObject* hudFire = canvas->findChild("Btn_HudFire");
    ASSERT_TRUE(hudFire && hudFire->activeInHierarchy());
    // The probe is attached under the car before the click, and its count is read with no frame in
    // between, so the shot has to happen inside click itself.
    ShootProbe& launcher = track->createObject("Launcher", &car->object()).addComponent<ShootProbe>();
    hudFire->getComponent<skid::Button>()->click();
    EXPECT_EQ(launcher.shots, 1) << "the HUD button fires player 1's weapons";

    touch->setActive(true);
    frame([](skid::InputDevices&) {});
    // Btn_Left sits 90..230 from the bottom-left corner, Btn_Acce 90..230 from the bottom-right.
    const skid::Vec2 left = touchPoint(160, 160), gas = touchPoint(1280 - 160, 160);
    // Both fingers land in the same frame under different ids, and those ids let the next step
    // lift one without the other.
    frame([&](skid::InputDevices& in) {
        in.touchDown(1, left.x, left.y);
        in.touchDown(2, gas.x, gas.y);
    });
    EXPECT_TRUE(car->b_btn_Left);
    EXPECT_TRUE(car->b_btn_Acce);
    // Only finger 1 sends an event here. Finger 2 sends none, so the gas must stay held from the
    // earlier touch.
    frame([&](skid::InputDevices& in) { in.touchUp(1, left.x, left.y); });
    EXPECT_FALSE(car->b_btn_Left);
    EXPECT_TRUE(car->b_btn_Acce);
}

TEST_F(TrackControlsTest, FireKeyShootsOnlyOnceTheRaceRunsAndNotWhilePaused) {
    CarController* car = playerOne();
    ASSERT_NE(car, nullptr);
    // The binding is checked first because the taps below use Space. With another key bound, the
    // first count of 0 would prove nothing about the countdown.
    EXPECT_EQ(game->store().getString("PP_1_Desktop_Fire"), "Space") << "written with the defaults";
    ShootProbe& launcher = track->createObject("Launcher", &car->object()).addComponent<ShootProbe>();
    // Down and up arrive in one frame, so the key is already up when the scene runs. A shot
    // therefore has to come from the press edge, not from the held state.
    auto tapSpace = [&] {
        frame([](skid::InputDevices& in) {
            in.setKey(KeyId::Space, true);
            in.setKey(KeyId::Space, false);
        });
    };
    tapSpace();
    EXPECT_EQ(launcher.shots, 0) << "the countdown holds the weapons too";
    // The cap of 600 frames makes a countdown that never ends fail the assertion below instead of
    // looping for ever.
    for (int i = 0; i < 600 && car->b_CountdownActivate; ++i)
        frame([](skid::InputDevices&) {});
    ASSERT_FALSE(car->b_CountdownActivate);
    tapSpace();
    EXPECT_EQ(launcher.shots, 1) << "a tap between two frames fires once";
    pressP();
    tapSpace();
    EXPECT_EQ(launcher.shots, 1) << "paused";
}

TEST_F(TrackControlsTest, TheTouchPauseButtonPausesAndTheTouchControlsComeBackOnResume) {
    skid::SceneObject* canvas = track->find("Canvas_MobileButtons");
    skid::SceneObject* touch = canvas->findChild("Grp_TouchButtons");
    // As on a touch device, where the controls show from the start.
    touch->setActive(true);
    canvas->getComponent<MobileInitAfterPause>()->b_MobileInputActivated = true;
    frame([](skid::InputDevices&) {});
    // Btn_Pause: 110 x 70, 40 in from the top-right corner.
    const skid::Vec2 pause = touchPoint(1280 - 40 - 55, 720 - 40 - 35);
    frame([&](skid::InputDevices& in) { in.touchDown(1, pause.x, pause.y); });
    frame([&](skid::InputDevices& in) { in.touchUp(1, pause.x, pause.y); });
    CarController* car = playerOne();
    EXPECT_TRUE(car->b_Pause);
    EXPECT_TRUE(track->find("Page_Pause"));
    EXPECT_FALSE(touch->activeSelf()) << "hidden under the pause page";
    EXPECT_TRUE(track->find("btn_Sound")) << "the pause page shows its sound toggle";

    // The pause began with a touch and is ended with the key, so both have to act on the same
    // pause state.
    pressP();
    EXPECT_FALSE(car->b_Pause);
    EXPECT_FALSE(track->find("Page_Pause")) << "the pause page closes with the pause";
    EXPECT_TRUE(touch->activeSelf()) << "the touch controls come back";
}

}  // namespace
}  // namespace input_test
