// Player 1's on-screen controls: fingers on the touch buttons drive the car's touch flags, the group
// learns its car from the car itself and fires its weapons, the controls come back after a pause,
// and leaving the remapping screen reloads every car's bindings.
#include <gtest/gtest.h>

#include <memory>

#include "game/input/ShootProbe.hpp"
#include "input/InitMobileInputs.hpp"
#include "input/InputBindings.hpp"
#include "input/MobileButtons.hpp"
#include "input/MobileInitAfterPause.hpp"
#include "input/UpdateCarSettingInUI.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/PointerTrigger.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/CarController.hpp"

namespace input_test {
namespace {

using skid::KeyId;

// Stands for the btn_ switches of MobileButtons, with `brake` going to btn_Break. All start false,
// so a test names only the ones its button has.
struct Flags {
    bool left = false, right = false, accelerate = false, brake = false, respawn = false;
};

// The touch group on a full-screen canvas, player 1's car, and fingers fed in canvas units.
class TouchRig {
  public:
    // Declared before the world, which keeps plain pointers to both the store and the devices and
    // must therefore be destroyed before them.
    std::unique_ptr<skid::SettingsStore> store = skid::SettingsStore::openInMemory();
    skid::InputDevices input;
    skid::test::TestWorld world{"Track_Test"};
    InitMobileInputs* group = nullptr;
    CarController* car = nullptr;

    TouchRig() {
        world.context().store = store.get();
        world.context().input = &input;
        // Written before the world starts, because the car loads its bindings from the store while
        // starting.
        InputBindings::write(*store, InputBindings::builtInDefaults());
        skid::SceneObject& carObject = world.scene().createObject("Car_P1");
        carObject.setTag("Car");
        car = &carObject.addComponent<CarController>();
        // Set before start(): the car hands itself to the touch group when it loads its bindings,
        // and it does so as player 1.
        car->playerNumber = 1;
        skid::SceneObject& canvas = world.scene().createObject("Canvas_MobileButtons");
        // The canvas height is used again as the bare 720 in feed(), so change both together.
        canvas.addComponent<skid::UiRect>().size = {1280, 720};
        group = &canvas.addComponent<InitMobileInputs>();
        world.scene().system<skid::UiSystem>();
    }

    // A 100 x 100 touch button with its bottom-left corner at `corner`.
    MobileButtons& button(const std::string& name, skid::Vec2 corner, Flags flags) {
        skid::SceneObject& o = world.scene().createObject(name, &group->object());
        auto& rect = o.addComponent<skid::UiRect>();
        rect.size = {100, 100};
        // Anchor and pivot at zero make the local position the button's bottom-left corner, which
        // feed() relies on to find the middle.
        rect.anchor = {0, 0};
        rect.pivot = {0, 0};
        o.transform().setLocalPosition({corner.x, corner.y, 0});
        o.addComponent<skid::Picture>();
        o.addComponent<skid::PointerTrigger>();
        auto& b = o.addComponent<MobileButtons>();
        b.grpInputs = group;
        b.btn_Left = flags.left;
        b.btn_Right = flags.right;
        b.btn_Accelerate = flags.accelerate;
        b.btn_Break = flags.brake;
        b.btn_Respawn = flags.respawn;
        return b;
    }

    // Create the buttons first. After this frame the car has loaded its bindings and the group
    // knows its car.
    void start() {
        world.start();
        world.runFrame();
    }
    // One frame in which `finger` touches (or lifts from) the middle of `button`.
    void touch(std::int64_t finger, const MobileButtons& button) { feed(finger, button, true); }
    // Pass the same finger number as for the touch, since each finger is followed by its own
    // number.
    void lift(std::int64_t finger, const MobileButtons& button) { feed(finger, button, false); }

  private:
    void feed(std::int64_t finger, const MobileButtons& button, bool down) {
        const skid::Vec3 corner = button.transform().localPosition();
        // Half of the 100-unit button is added to reach its middle. Buttons measure y from the
        // bottom and touches from the top, so y is flipped: a corner at {50, 50} gives x = 100 and
        // y = 720 - 100 = 620.
        const float x = corner.x + 50, y = 720 - (corner.y + 50);
        input.beginFrame(world.context().time.frameTime);
        if (down)
            input.touchDown(finger, x, y);
        else
            input.touchUp(finger, x, y);
        world.runFrame();
    }
};

TEST(TouchControlsTest, PlayerOnesCarConnectsItselfAndTheFireButtonShootsWithIt) {
    TouchRig rig;
    ShootProbe& launcher =
        rig.world.scene().createObject("Launcher", &rig.car->object()).addComponent<ShootProbe>();
    rig.start();
    ASSERT_EQ(rig.group->carController.get(), rig.car) << "sent by the car when it loads its bindings";
    rig.group->ShootWeapon();
    // Fires once by direct call and once by message name, which makes the two shots counted below.
    // The name must stay registered for the message to arrive.
    rig.world.scene().sendMessage(rig.group->object(), "ShootWeapon");
    EXPECT_EQ(launcher.shots, 2);

    rig.group->carController = nullptr;
    rig.group->ShootWeapon();
    EXPECT_EQ(launcher.shots, 2) << "no car, no shot";
}

TEST(TouchControlsTest, TwoFingersSteerAndAccelerateTogether) {
    TouchRig rig;
    MobileButtons& left = rig.button("Btn_Left", {50, 50}, {.left = true});
    MobileButtons& gas = rig.button("Btn_Acce", {1100, 50}, {.accelerate = true});
    rig.start();
    rig.touch(1, left);
    // Each touch is a frame of its own, and finger 1 stays down while finger 2 lands.
    rig.touch(2, gas);
    EXPECT_TRUE(rig.car->b_btn_Left);
    EXPECT_TRUE(rig.car->b_btn_Acce);
    rig.lift(1, left);
    EXPECT_FALSE(rig.car->b_btn_Left);
    EXPECT_TRUE(rig.car->b_btn_Acce) << "the other finger still holds the throttle";
    rig.lift(2, gas);
    EXPECT_FALSE(rig.car->b_btn_Acce);
}

TEST(TouchControlsTest, LiftingTheBrakeAlsoLetsGoOfAHeldThrottle) {
    TouchRig rig;
    MobileButtons& gas = rig.button("Btn_Acce", {1100, 50}, {.accelerate = true});
    MobileButtons& brake = rig.button("Btn_Break", {950, 50}, {.brake = true});
    rig.start();
    rig.touch(1, gas);
    rig.touch(2, brake);
    EXPECT_TRUE(rig.car->b_btn_Acce) << "pressing the brake leaves the throttle held";
    EXPECT_TRUE(rig.car->b_btn_Break);
    // Finger 1 is still on the throttle button here. Lifting the brake clears both flags on the
    // car, so the held throttle is dropped although its own finger never left.
    rig.lift(2, brake);
    EXPECT_FALSE(rig.car->b_btn_Acce);
    EXPECT_FALSE(rig.car->b_btn_Break);
}

TEST(TouchControlsTest, EverySetFlagOfAButtonActs) {
    TouchRig rig;
    MobileButtons& both = rig.button("Btn_RightGas", {600, 50}, {.right = true, .accelerate = true});
    rig.start();
    // Set by hand so that the press has something to clear: steering right must also switch left
    // off.
    rig.car->b_btn_Left = true;
    rig.touch(1, both);
    EXPECT_TRUE(rig.car->b_btn_Right);
    EXPECT_FALSE(rig.car->b_btn_Left);
    // The same press reaches the throttle as well, so the flags are handled one after another and
    // the first match does not end the work.
    EXPECT_TRUE(rig.car->b_btn_Acce);
    rig.lift(1, both);
    EXPECT_FALSE(rig.car->b_btn_Right);
    EXPECT_FALSE(rig.car->b_btn_Acce);
}

// The states of the car that each block a respawn on their own.
struct RespawnCase {
    bool finished, countdown, respawning;
};

TEST(TouchControlsTest, RespawnIsAskedForOnlyWhileRacingFreely) {
    // The first case has no block and is the one that expects a respawn. Each of the others sets a
    // single block, so a check dropped from the condition fails exactly one case.
    const RespawnCase cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (const RespawnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finished << c.countdown << c.respawning);
        // A new rig each time, because a request once made is not taken back by the release and
        // would show up in the next case.
        TouchRig rig;
        MobileButtons& respawn = rig.button("Btn_Respawn", {600, 500}, {.respawn = true});
        rig.start();
        // Set after start(), so that nothing done while starting can overwrite them before the
        // touch.
        rig.car->raceIsFinished = c.finished;
        rig.car->b_CountdownActivate = c.countdown;
        rig.car->b_CarIsRespawning = c.respawning;
        rig.touch(1, respawn);
        const bool wanted = !c.finished && !c.countdown && !c.respawning;
        EXPECT_EQ(rig.car->b_RespawnMobile, wanted);
        rig.lift(1, respawn);
        EXPECT_EQ(rig.car->b_RespawnMobile, wanted) << "the release leaves the request alone";
    }
}

TEST(TouchControlsTest, AButtonKeepsTheCarItFoundFirst) {
    TouchRig rig;
    MobileButtons& left = rig.button("Btn_Left", {50, 50}, {.left = true});
    CarController& other = rig.world.scene().createObject("Car_Other").addComponent<CarController>();
    rig.start();
    rig.touch(1, left);
    // Points the group at another car while the finger is down. The button must go on using the
    // car it took at the press; otherwise the lift would clear the flag on the other car and leave
    // this one steering left.
    rig.group->carController = &other;
    rig.lift(1, left);
    EXPECT_FALSE(rig.car->b_btn_Left) << "released on the car it pressed";
    EXPECT_EQ(left.carController.get(), rig.car);
}

TEST(TouchControlsTest, TheControlsComeBackAfterAPauseOnlyWhereTheyWereShownAtStart) {
    for (bool shownAtStart : {true, false}) {
        SCOPED_TRACE(shownAtStart);
        skid::test::TestWorld world;
        skid::SceneObject& buttons = world.scene().createObject("Grp_TouchButtons");
        // Set before the world starts, because the component notes at the start whether the
        // controls are showing.
        buttons.setActive(shownAtStart);
        auto& after = world.scene().createObject("Canvas_MobileButtons").addComponent<MobileInitAfterPause>();
        after.MobileInputCanvas = &buttons;
        // Has no canvas assigned, to check that the call further down copes with a null canvas and
        // leaves the flag false.
        auto& unset = world.scene().createObject("Unset").addComponent<MobileInitAfterPause>();
        world.start();
        world.runFrame();
        EXPECT_EQ(after.b_MobileInputActivated, shownAtStart);
        // Hides the controls as a pause would. Where they were hidden from the start, the message
        // must leave them so.
        buttons.setActive(false);
        world.scene().sendMessage(after.object(), "ActivateMobileInput");
        EXPECT_EQ(buttons.activeSelf(), shownAtStart);
        unset.ActivateMobileInput();
        EXPECT_FALSE(unset.b_MobileInputActivated);
    }
}

TEST(TouchControlsTest, LeavingTheRemappingScreenReloadsEveryCarsBindings) {
    TouchRig rig;
    skid::SceneObject& second = rig.world.scene().createObject("Car_P2");
    second.setTag("Car");
    CarController& p2 = second.addComponent<CarController>();
    p2.playerNumber = 2;
    // Carries the "Car" tag but has no CarController, so the reload has to pass over it and still
    // reach the real cars.
    rig.world.scene().createObject("Car_Shell").setTag("Car");
    auto& leave = rig.world.scene().createObject("Btn_Back").addComponent<UpdateCarSettingInUI>();
    rig.start();
    ASSERT_EQ(rig.car->key_Left, KeyId::LeftArrow);
    // One keyboard binding for player 1 and one pad binding for player 2, so the checks below
    // cover both cars and both kinds of binding.
    rig.store->setString("PP_1_Desktop_Left", "A");
    rig.store->setString("PP_2_Pad_Left", "Joystick2Axis3");
    EXPECT_EQ(rig.car->key_Left, KeyId::LeftArrow) << "bindings are read when asked for";
    rig.world.scene().sendMessage(leave.object(), "updateAllCarInputsWhenExitInputMenu");
    EXPECT_EQ(rig.car->key_Left, KeyId::A);
    EXPECT_EQ(p2.Input_Left, "Joystick2Axis3");
}

}  // namespace
}  // namespace input_test
