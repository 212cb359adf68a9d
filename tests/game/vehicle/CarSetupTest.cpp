// The car's set-up: bindings from the store, the lock flag, the touch entry points, the sound
// set-up and the hand-offs to the minimap marker and the touch controls.
#include <gtest/gtest.h>

#include "ai/CarAI.hpp"
#include "core/Game_Manager.hpp"
#include "game/vehicle/CarRig.hpp"
#include "input/InputBindings.hpp"
#include "platform/engine/Log.hpp"

namespace {

using skid::KeyId;
using skid::test::CarRig;

// Stand-ins with the names the car looks for; anonymous, so they never meet the real classes.
class MinimapMarkers : public skid::Component {
    SKID_COMPONENT(MinimapMarkers)
  public:
    // The message name has to match the string the car sends. Each delivery appends its argument,
    // so a test can check both the player number and how often the message came.
    MinimapMarkers() { registerMessage("ChangeColors", &MinimapMarkers::ChangeColors); }
    void ChangeColors(int PlayerNum) { colours.push_back(PlayerNum); }
    std::vector<int> colours;
};

// Keeps the object each car hands over, so a test can tell which car made the connection and that
// no second one did.
class InitMobileInputs : public skid::Component {
    SKID_COMPONENT(InitMobileInputs)
  public:
    InitMobileInputs() { registerMessage("F_InitMobileButtons", &InitMobileInputs::F_InitMobileButtons); }
    void F_InitMobileButtons(skid::Ref<skid::SceneObject> car) { cars.push_back(car); }
    std::vector<skid::Ref<skid::SceneObject>> cars;
};

// The defaults go into the store before the rig starts, and one frame runs before the fields are
// read, so the cars have finished taking their bindings by then.
TEST(CarBindingsTest, DefaultBindingsGiveEachPlayerItsKeysAndPadNames) {
    CarRig rig;
    InputBindings::write(rig.store(), InputBindings::builtInDefaults());
    CarController& p1 = rig.addCar("P1", {0, 0.1f, 0}, 0, 1);
    CarController& p2 = rig.addCar("P2", {3, 0.1f, 0}, 0, 2);
    rig.start();
    rig.runFrames(1);

    // There is no separate entry for the right-hand pad name: padLeft is compared with both
    // Input_Left and Input_Right, because one axis serves both directions.
    struct Expect {
        CarController* car;
        KeyId left, right, up, down, respawn;
        const char *padLeft, *padAccelerator, *padBreak, *padRespawn;
    };
    // Both players use the same axis and button numbers, and only the joystick number follows the
    // player: steering is Joystick1Axis1 for player 1 and Joystick2Axis1 for player 2. The
    // keyboard keys differ completely, so two players can share one keyboard.
    const Expect cases[] = {
        {&p1, KeyId::LeftArrow, KeyId::RightArrow, KeyId::UpArrow, KeyId::DownArrow, KeyId::H,
         "Joystick1Axis1", "Joystick1Axis6", "Joystick1Axis5", "Joystick1Button19"},
        {&p2, KeyId::S, KeyId::F, KeyId::E, KeyId::D, KeyId::C, "Joystick2Axis1", "Joystick2Axis6",
         "Joystick2Axis5", "Joystick2Button19"},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.car->playerNumber);
        EXPECT_EQ(e.car->key_Left, e.left);
        EXPECT_EQ(e.car->key_Right, e.right);
        EXPECT_EQ(e.car->key_Up, e.up);
        EXPECT_EQ(e.car->key_Down, e.down);
        EXPECT_EQ(e.car->key_Respawn, e.respawn);
        EXPECT_EQ(e.car->Input_Left, e.padLeft);
        EXPECT_EQ(e.car->Input_Right, e.padLeft) << "one stick steers both ways";
        EXPECT_EQ(e.car->Input_Accelerator, e.padAccelerator);
        EXPECT_EQ(e.car->Input_Break, e.padBreak);
        EXPECT_EQ(e.car->Respawn, e.padRespawn);
    }
}

// Covers three ways a key can fail to bind: a name in the wrong case, a pad axis stored where a
// key belongs, and an entry that was never written (Down). The valid UpArrow among them shows that
// a bad entry does not spoil its neighbours.
TEST(CarBindingsTest, UnknownOrMissingNamesLeaveTheActionUnbound) {
    CarRig rig;
    rig.store().setString("PP_1_Desktop_Left", "leftarrow");        // wrong case
    rig.store().setString("PP_1_Desktop_Right", "Joystick1Axis1");  // an axis is no key
    rig.store().setString("PP_1_Desktop_Acceleration", "UpArrow");
    CarController& car = rig.addCar("P1", {0, 0.1f, 0});
    // The capture must exist before the start, or the message about the rejected name would be
    // logged before anything listens.
    skid::Log::Capture log;
    rig.start();
    rig.runFrames(1);

    EXPECT_EQ(car.key_Left, KeyId::None);
    EXPECT_EQ(car.key_Right, KeyId::None);
    EXPECT_EQ(car.key_Up, KeyId::UpArrow);
    EXPECT_EQ(car.key_Down, KeyId::None) << "a missing key reads as unbound";
    // Only Desktop entries were stored, so the pad name has nothing to read and stays an empty
    // string.
    EXPECT_EQ(car.Input_Left, "");
    EXPECT_TRUE(log.contains("leftarrow"));

    // Neither the stored name nor the old default steers the car any more.
    rig.hold(KeyId::LeftArrow);
    // Half a second of frames gives a bound key ample time to act, so zeros afterwards mean the
    // key is really ignored.
    rig.runSeconds(0.5);
    EXPECT_EQ(car.btn_Rotation, 0);
    EXPECT_EQ(car.turnDirection, 0);
}

// Both cars start in the same scene as the button canvas, so a single recorded entry shows that
// player 2 sent nothing. The size is asserted first because the next check indexes the vector.
TEST(CarBindingsTest, OnlyPlayerOneConnectsTheTouchControls) {
    CarRig rig;
    auto& buttons = rig.scene().createObject("Canvas_MobileButtons").addComponent<InitMobileInputs>();
    CarController& p1 = rig.addCar("P1", {0, 0.1f, 0}, 0, 1);
    rig.addCar("P2", {3, 0.1f, 0}, 0, 2);
    rig.start();
    rig.runFrames(1);
    ASSERT_EQ(buttons.cars.size(), 1u);
    EXPECT_EQ(buttons.cars[0].get(), &p1.object());
}

TEST(CarSetupTest, ACarClonedFromATemplateDrivesOnItsOwnParts) {
    CarRig rig;
    // Declared after the rig because it borrows the rig's context; C++ destroys locals in reverse
    // order, so this scene goes before the world it depends on.
    skid::Scene templates(rig.world().context(), "Templates");
    CarController& original = rig.addCar("Car_Red", {0, 0, 0}, 0, 1, {}, &templates);
    // Changed on this one instance before the copy is made, so finding 2.5 on the clone shows that
    // field values travel with it.
    original.MaxSpeed = 2.5f;
    InputBindings::write(rig.store(), InputBindings::builtInDefaults());
    rig.addGround();
    rig.start();

    // The clone is made after the start, so it has to set itself up in a scene that is already
    // running.
    skid::SceneObject& copy =
        rig.scene().instantiate(original.object(), skid::Vec3{0, 0.1f, 0}, skid::Quat::identity());
    auto* car = copy.getComponent<CarController>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->MaxSpeed, 2.5f);
    // References inside the template must be redirected to the clone's own children. One still
    // pointing at the original would fail the descendant checks below. Asserting four wheels first
    // keeps the loop from passing on an empty list.
    ASSERT_EQ(car->RayCastWheels.size(), 4u);
    for (auto& wheel : car->RayCastWheels)
        EXPECT_TRUE(wheel->isDescendantOf(copy));
    EXPECT_TRUE(car->Grp_BodyPlusBlobShadow->isDescendantOf(copy));
    EXPECT_TRUE(car->audio_->object().isDescendantOf(copy));
    EXPECT_EQ(car->ColliderCarOnBack->object().parent(), &copy);

    rig.hold(KeyId::UpArrow);
    rig.runSeconds(1.5);
    EXPECT_EQ(car->NumberOfWheelThatTouchGround, 4);
    // The speed must pass MaxSpeed, but by less than one push: Force * 0.02 / mass is the speed
    // that Force gives the body in 0.02 seconds. Changing the force, the mass or the way the limit
    // is applied moves this window.
    EXPECT_GT(car->Speed, 2.5f);
    EXPECT_LT(car->Speed, 2.5f + car->Force * 0.02f / car->rb->mass);
}

// The crosshair is a separate scene object known by its tag, while the marker is a child of the
// car. Comparing the whole vector with {3} checks the player number and also that the message came
// exactly once.
TEST(CarSetupTest, CustomInitHidesTheCrosshairAndColoursTheMarker) {
    CarRig rig;
    skid::SceneObject& crosshair = rig.scene().createObject("Aim");
    crosshair.setTag("Crosshair");
    CarController& car = rig.addCar("Car", {0, 0.1f, 0}, 0, 3);
    auto& marker = rig.scene().createObject("Marker", &car.object()).addComponent<MinimapMarkers>();
    rig.start();
    car.CustomInit();
    EXPECT_FALSE(crosshair.activeSelf());
    EXPECT_EQ(marker.colours, std::vector<int>{3});
}

// Without a manager the car must still start, with an empty gameManager and the flag off. The two
// rows with a manager differ only in its setting, so the flag has to come from there.
TEST(CarSetupTest, CountdownFlagIsCopiedFromTheRaceManagerAtCreation) {
    struct Case {
        const char* name;
        bool manager, useCountdown, expected;
    };
    const Case cases[] = {
        {"countdown race", true, true, true},
        {"race without countdown", true, false, false},
        {"menu scene", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarRig rig;
        if (c.manager) {
            // Disabled: only its setting matters here, not its own set-up.
            auto& manager = rig.scene().createObject("Game_Manager").addComponent<Game_Manager>();
            manager.setEnabled(false);
            // Set before the car is added, since the car takes a copy and a later change here
            // would not be covered by this test.
            manager.b_UseCountdown = c.useCountdown;
        }
        CarController& car = rig.addCar("Car", {0, 0.1f, 0});
        rig.start();
        EXPECT_EQ(car.b_CountdownActivate, c.expected);
        EXPECT_EQ(static_cast<bool>(car.gameManager), c.manager);
    }
}

// The store key is "carlock" followed by the player number, so player 5 reads carlock5. A stored 0
// or 1 beats the default, which is set to the opposite in those rows. With no entry the default
// decides, and an open default leaves 1 in the store. In the first four rows lockedBefore is the
// opposite of the expected result, so a lock that was never read would fail.
TEST(CarSetupTest, LockFlagFollowsTheStoredValue) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        bool lockDefault;
        bool lockedBefore;
        bool locked;
        int storedAfter;
    };
    const Case cases[] = {
        {"missing, locked by default", false, 0, true, false, true, 0},
        {"missing, open by default", false, 0, false, true, false, 1},
        {"stored 0 locks", true, 0, false, false, true, 0},
        {"stored 1 opens", true, 1, true, true, false, 1},
        {"stored 2 leaves it", true, 2, false, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarRig rig;
        if (c.stored)
            rig.store().setInt("carlock5", c.value);
        skid::SceneObject& holder = rig.scene().createObject("Holder");
        // An inactive holder keeps the component from being enabled as soon as it is added,
        // leaving time to set the player number and both lock fields first.
        holder.setActive(false);
        auto& car = holder.addComponent<CarController>();
        car.playerNumber = 5;
        car.playerLockDefault = c.lockDefault;
        car.playerLockCurrent = c.lockedBefore;
        rig.start();
        holder.setActive(true);  // onEnabled reads the lock
        EXPECT_EQ(car.playerLockCurrent, c.locked);
        EXPECT_EQ(rig.store().getInt("carlock5"), c.storedAfter);
    }
}

// The calls run on one car without a reset, so each expectation depends on the flags left by the
// calls before it.
TEST(CarSetupTest, TouchButtonsSetTheSharedFlags) {
    CarRig rig;
    CarController& car = rig.addCar("Car", {0, 0.1f, 0});
    rig.start();

    car.Btn_AccelerationActivate();
    car.Btn_BreakActivate();
    EXPECT_TRUE(car.b_btn_Acce && car.b_btn_Break) << "brake over a held throttle keeps both";
    car.Btn_BreakDeactivate();
    EXPECT_FALSE(car.b_btn_Acce || car.b_btn_Break) << "releasing either pedal releases both";
    // The pedals are not symmetrical: braking over the throttle keeps both flags, but the throttle
    // pressed over the brake clears the brake.
    car.Btn_BreakActivate();
    car.Btn_AccelerationActivate();
    EXPECT_TRUE(car.b_btn_Acce);
    EXPECT_FALSE(car.b_btn_Break);
    car.Btn_AccelerationDeactivate();
    EXPECT_FALSE(car.b_btn_Acce || car.b_btn_Break);

    // Steering is symmetrical, unlike the pedals: whichever side is pressed last switches the
    // other off.
    car.Btn_LeftActivate();
    car.Btn_RightActivate();
    EXPECT_TRUE(car.b_btn_Right);
    EXPECT_FALSE(car.b_btn_Left);
    car.Btn_LeftActivate();
    EXPECT_TRUE(car.b_btn_Left);
    EXPECT_FALSE(car.b_btn_Right);
    car.Btn_LeftDeactivate();
    EXPECT_FALSE(car.b_btn_Left || car.b_btn_Right);
}

// Each refusing row raises just one flag, so every condition is shown to block the request by
// itself.
TEST(CarSetupTest, TouchRespawnIsRefusedDuringCountdownAfterFinishAndWhileRespawning) {
    struct Case {
        bool countdown, finished, respawning, accepted;
    };
    const Case cases[] = {
        {false, false, false, true},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, false},
    };
    for (const Case& c : cases) {
        // A bare car with no scene or rig is enough, as the request is decided here from these
        // three flags.
        CarController car;
        car.b_CountdownActivate = c.countdown;
        car.raceIsFinished = c.finished;
        car.b_CarIsRespawning = c.respawning;
        car.Btn_Respawn();
        EXPECT_EQ(car.b_RespawnMobile, c.accepted);
    }
}

// The blends depend on the driver and the mute on the menu: the preview row has the same blends as
// the human row, and only the object tagged CameraMainMenu makes it silent.
TEST(CarSetupTest, SoundsArePlacedByDriverAndUnmutedOnlyInRaces) {
    struct Case {
        const char* name;
        bool cpu;
        bool menu;
        float engine, skid, impact;
    };
    const Case cases[] = {
        {"human in a race", false, false, 0.25f, 0, 0.5f},
        {"cpu in a race", true, false, 1, 1, 1},
        {"preview in the menu", false, true, 0.25f, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarRig rig;
        if (c.menu)
            rig.scene().createObject("MenuCamera").setTag("CameraMainMenu");
        CarController& car = rig.addCar("Car", {0, 0.1f, 0}, 0, c.cpu ? 3 : 1);
        if (c.cpu)
            car.b_InitInputWhenGameStart = false;
        // The CarAI is attached before the start, so it is already there when the car sets up its
        // sounds and automatic acceleration.
        if (c.cpu)
            car.object().addComponent<CarAI>();
        rig.start();
        rig.runFrames(1);
        EXPECT_EQ(car.b_AutoAcceleration, c.cpu);
        EXPECT_EQ(car.audio_->mute(), c.menu);
        EXPECT_FLOAT_EQ(car.audio_->spatialBlend(), c.engine);
        EXPECT_FLOAT_EQ(car.objSkid_Sound->spatialBlend(), c.skid);
        EXPECT_FLOAT_EQ(car.obj_CarImpact_Sound->spatialBlend(), c.impact);
    }
}

// With +z forward and +y up, +x is to the right. The target at (0, 0, 5) has no sideways part, so
// the answer is exactly 0 however far away it is.
TEST(CarSetupTest, AngleDirTellsWhichSideTheTargetIsOn) {
    CarController car;
    const skid::Vec3 f{0, 0, 1}, up{0, 1, 0};
    EXPECT_EQ(car.AngleDir(f, {1, 0, 1}, up), 1) << "right of forward";
    EXPECT_EQ(car.AngleDir(f, {-1, 0, 1}, up), -1);
    EXPECT_EQ(car.AngleDir(f, {0, 0, 5}, up), 0);
}

}  // namespace
