// The car on flat ground: springs, throttle to the cap, steering, braking, walls under the wheels,
// the touch flags as a second input channel, CPU cars and the start countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/CarAI.hpp"
#include "game/vehicle/CarRig.hpp"
#include "input/InputBindings.hpp"
#include "platform/math/MathUtil.hpp"

namespace {

using skid::KeyId;
using skid::Vec3;
using skid::test::CarRig;
using skid::test::yawOf;

// Signed along the car's own axis: it falls below zero when the car backs up, which the brake test
// relies on.
float forwardSpeed(const CarController& car) {
    return car._localVelovity();
}

// Leaves out height, so movement on the springs doesn't count as travel.
float horizontalDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Each case builds its own CarRig, so nothing carries over between runs. The usual order is
// addPlayerCar, any fields that must be set early, start, a short wait for the springs to settle,
// then keys held while time runs. Some checks count fixed steps of 0.02 s, others whole frames.
class CarDrivingTest : public ::testing::Test {
  protected:
    // The default bindings go into the store before the car is added, and the car is placed 0.1
    // above the ground so that it drops onto its springs.
    CarController& addPlayerCar(CarRig& rig, Vec3 at = {0, 0.1f, 0}) {
        InputBindings::write(rig.store(), InputBindings::builtInDefaults());
        rig.addGround();
        return rig.addCar("Car", at);
    }
    // Runs `seconds` and returns the largest speed and the lowest up·world-up seen on the way.
    struct Track {
        // The start values are the extremes: no speed, perfectly upright, all four wheels down.
        // Any sample can then only raise the first and lower the others.
        float maxSpeed = 0;
        float minUprightness = 1;
        int minWheels = 4;
    };
    // Samples once per frame, after the frame has run, so a peak between two fixed steps of one
    // frame is not seen.
    Track drive(CarRig& rig, CarController& car, double seconds) {
        Track t;
        // The small margin absorbs rounding in the summed clock; without it a sum that lands just
        // short of the end would cost one extra frame.
        const double end = rig.world().context().time.time + seconds - 1e-9;
        while (rig.world().context().time.time < end) {
            rig.runFrames(1);
            t.maxSpeed = std::max(t.maxSpeed, car.rb->velocity().magnitude());
            // The height of the up vector is the cosine of the tilt: 1 is level and 0.95 is about
            // 18 degrees.
            t.minUprightness = std::min(t.minUprightness, car.transform().up().y);
            t.minWheels = std::min(t.minWheels, car.NumberOfWheelThatTouchGround);
        }
        return t;
    }
    // Settled on its springs, then two seconds of full throttle.
    void upToSpeed(CarRig& rig) {
        rig.start();
        rig.runSeconds(1);
        rig.hold(KeyId::UpArrow);
        rig.runSeconds(2);
    }
};

TEST_F(CarDrivingTest, SettlesLevelOnItsSpringsAndStaysPut) {
    CarRig rig;
    CarController& car = addPlayerCar(rig);
    rig.start();
    rig.runSeconds(1.5);
    const Vec3 settled = car.transform().position();
    EXPECT_LT(car.rb->velocity().magnitude(), 0.05f);
    EXPECT_EQ(car.NumberOfWheelThatTouchGround, 4);
    // Less than one degree of tilt.
    EXPECT_GT(car.transform().up().y, std::cos(1.0f * skid::kDegToRad));
    EXPECT_GT(settled.y, 0.0f) << "it rides on its springs, not on its colliders";
    EXPECT_LT(settled.y, 0.1f);

    // Three more seconds would expose slow creep or sinking that a single look at the speed
    // misses.
    rig.runSeconds(3);
    EXPECT_LT(horizontalDistance(car.transform().position(), settled), 0.01f);
    EXPECT_NEAR(car.transform().position().y, settled.y, 0.005f);
}

// The cap is the sum of MaxSpeed and the three offsets. In the second case 0.2 - 0.1 + 0.5 raises
// it by 0.6, so an offset that was dropped or had its sign turned would show.
TEST_F(CarDrivingTest, FullThrottleReachesTheSpeedCapWithEveryOffset) {
    struct Case {
        const char* name;
        float mobile, random, difficulty;
    };
    const Case cases[] = {
        {"base cap", 0, 0, 0},
        {"all three offsets", 0.2f, -0.1f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarRig rig;
        CarController& car = addPlayerCar(rig);
        car.offsetSpeedForMobile = c.mobile;
        car.randomSpeedOffset = c.random;
        car.offsetSpeedDifficultyManager = c.difficulty;
        const float cap = car.MaxSpeed + c.mobile + c.random + c.difficulty;
        rig.start();
        rig.runSeconds(1);
        const Vec3 start = car.transform().position();
        rig.hold(KeyId::UpArrow);
        // The result is dropped on purpose: these two seconds are for reaching the cap, and only
        // the next one is measured.
        drive(rig, car, 2);
        const Track t = drive(rig, car, 1);
        // The step cuts the speed to the cap; the drive force of that same step then adds at most
        // Force·Δt/m before the next step reads it.
        const float overshoot = car.Force * 0.02f / car.rb->mass;
        EXPECT_GE(car.Speed, cap);
        EXPECT_LE(t.maxSpeed, cap + overshoot);
        // Three seconds at the cap would cover 3 * cap; asking for two leaves a second's worth for
        // getting up to speed.
        EXPECT_GT(car.transform().position().z - start.z, 2 * cap) << "it drives forward";
        EXPECT_LT(std::fabs(car.transform().position().x - start.x), 0.05f) << "and straight";
    }
}

TEST_F(CarDrivingTest, SteeringTurnsTheWayHeldWithoutRollingAtFullLock) {
    struct Case {
        KeyId key;
        float sign;
    };
    for (const Case& c : {Case{KeyId::RightArrow, 1}, Case{KeyId::LeftArrow, -1}}) {
        SCOPED_TRACE(c.sign);
        CarRig rig;
        CarController& car = addPlayerCar(rig);
        upToSpeed(rig);
        // Taken after the straight run, so only the turn itself is measured.
        const float yaw0 = yawOf(car.transform());
        rig.hold(c.key);
        const Track t = drive(rig, car, 1);
        EXPECT_EQ(car.btn_Rotation, c.sign) << "full lock";
        // Multiplying by the sign makes a turn the held way positive in both cases, so one limit
        // serves left and right.
        EXPECT_GT(c.sign * (yawOf(car.transform()) - yaw0), 30.0f);
        EXPECT_GT(t.minUprightness, 0.95f);
        EXPECT_GE(t.minWheels, 2);
        EXPECT_EQ(car.tmpFakeBodyRotation, -c.sign * car.BodyRotationValue) << "fake roll against the turn";
        EXPECT_NEAR(car.CoeffZ, car.refCoeffZ_Min, 1e-4f) << "sideways grip drops at full lock";
        EXPECT_FALSE(car.objSkid_Sound->mute()) << "it skids";

        // The wheel needs time to centre: at 0.1 a step, the rate the reversal test checks, full
        // lock is gone in about ten steps, 0.2 s, well within the half second.
        rig.hold(c.key, false);
        rig.runSeconds(0.5);
        EXPECT_EQ(car.btn_Rotation, 0);
        EXPECT_TRUE(car.objSkid_Sound->mute());
        EXPECT_NEAR(car.CoeffZ, car.refCoeffZ_Max, 1e-4f);
    }
}

// Steering never jumps from one side to the other: the first step after the change only lets go,
// with direction 0, and the second takes up the new side.
TEST_F(CarDrivingTest, ReversingTheSteeringPassesThroughOneReleaseStep) {
    CarRig rig;
    CarController& car = addPlayerCar(rig);
    rig.start();
    rig.hold(KeyId::RightArrow);
    rig.runSeconds(0.5);
    ASSERT_EQ(car.turnDirection, 1);
    // Kept because the release step is checked as a difference: from full lock it would go from 1
    // to 0.9.
    const float held = car.btn_Rotation;
    rig.hold(KeyId::RightArrow, false);
    rig.hold(KeyId::LeftArrow);
    rig.runFixedSteps(1);
    EXPECT_EQ(car.turnDirection, 0);
    EXPECT_FLOAT_EQ(car.btn_Rotation, held - 5 * 0.02f);
    rig.runFixedSteps(1);
    EXPECT_EQ(car.turnDirection, -1);
}

TEST_F(CarDrivingTest, StuckTimerRunsForCpuCarsAndAirborneHumansOnly) {
    struct Case {
        const char* name;
        bool cpu, countdown;
        float timer;
    };
    // The last column is the time the timer should gain over 100 fixed steps of 0.02 s: 2 s if it
    // runs, 0 if it stands still.
    const Case cases[] = {
        {"human on its wheels", false, false, 0},
        {"cpu standing still", true, false, 2},
        {"cpu on the grid", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarRig rig;
        CarController& car = addPlayerCar(rig);
        // The driver has to be there before start, when the car reads its CPU flag.
        CarAI* ai = c.cpu ? &car.object().addComponent<CarAI>() : nullptr;
        rig.start();
        rig.runFrames(1);
        // The car takes its CPU flag from the driver at start; the driver itself stays out of it.
        if (ai)
            ai->setEnabled(false);
        car.b_CountdownActivate = c.countdown;
        rig.runSeconds(0.5);  // settled: below 0.1 from here on
        // The timer may already have run while the car settled, so only the gain from here on
        // counts.
        const float before = car.timerBeforeRespawn;
        rig.runFixedSteps(100);
        EXPECT_NEAR(car.timerBeforeRespawn - before, c.timer, 1e-3f);
    }
}

// Both halves use the same held key: it first takes the speed away and then, with no new press,
// drives the car backwards.
TEST_F(CarDrivingTest, BrakeStopsTheCarAndThenReverses) {
    CarRig rig;
    CarController& car = addPlayerCar(rig);
    upToSpeed(rig);
    ASSERT_GT(forwardSpeed(car), 2.5f);
    rig.hold(KeyId::UpArrow, false);
    rig.hold(KeyId::DownArrow);
    // -1 means not stopped yet and also ends the loop's search once replaced. A stop in frame 0
    // counts as 1/60 s, so a real stop is always above zero.
    double stoppedAfter = -1;
    for (int frame = 0; frame < 180 && stoppedAfter < 0; ++frame) {
        rig.runFrames(1);
        if (forwardSpeed(car) <= 0.05f)
            stoppedAfter = (frame + 1) / 60.0;
    }
    EXPECT_GT(stoppedAfter, 0) << "stopped within 3 s";
    rig.runSeconds(1.5);
    EXPECT_LT(forwardSpeed(car), -0.3f) << "holding the brake backs the car up";
}

// The ground's tag is the only difference between the two cases. With "Wall" the car counts no
// wheels as touching, although it stands on the same surface, and gets no drive force.
TEST_F(CarDrivingTest, AWallUnderTheFirstWheelCountsTheCarAsAirborne) {
    struct Case {
        const char* tag;
        bool wall;
    };
    for (const Case& c : {Case{"Untagged", false}, Case{"Wall", true}}) {
        SCOPED_TRACE(c.tag);
        CarRig rig;
        InputBindings::write(rig.store(), InputBindings::builtInDefaults());
        rig.addGround(200, c.tag);
        CarController& car = rig.addCar("Car", {0, 0.1f, 0});
        rig.start();
        rig.runSeconds(0.5);
        const Vec3 start = car.transform().position();
        rig.hold(KeyId::UpArrow);
        rig.runSeconds(1);
        EXPECT_EQ(car.StopAcceleration, c.wall);
        EXPECT_EQ(car.NumberOfWheelThatTouchGround, c.wall ? 0 : 4);
        const float moved = horizontalDistance(car.transform().position(), start);
        if (c.wall)
            EXPECT_LT(moved, 0.1f) << "no drive force";
        else
            EXPECT_GT(moved, 1.0f);
    }
}

// Both channels go through the same sequence in fresh rigs, and the results are compared for exact
// equality, so even one step of delay in either channel would fail.
TEST_F(CarDrivingTest, TouchFlagsDriveExactlyLikeTheKeys) {
    struct Result {
        Vec3 position;
        float yaw;
    };
    const auto run = [this](bool touch) {
        CarRig rig;
        CarController& car = addPlayerCar(rig);
        rig.start();
        rig.runSeconds(0.5);
        if (touch) {
            car.Btn_AccelerationActivate();
            car.Btn_RightActivate();
        } else {
            rig.hold(KeyId::UpArrow);
            rig.hold(KeyId::RightArrow);
        }
        rig.runSeconds(2);
        // Only the steering is let go; the throttle stays on in both runs for the last half
        // second.
        if (touch)
            car.Btn_RightDeactivate();
        else
            rig.hold(KeyId::RightArrow, false);
        rig.runSeconds(0.5);
        return Result{car.transform().position(), yawOf(car.transform())};
    };
    const Result keys = run(false);
    const Result touch = run(true);
    // Guards the equality below, which two cars standing still would also meet.
    EXPECT_GT(keys.position.magnitude(), 3.0f);
    EXPECT_EQ(touch.position, keys.position);
    EXPECT_EQ(touch.yaw, keys.yaw);
}

TEST_F(CarDrivingTest, CpuCarIgnoresTheKeysAndLeavesTheGridAtFullPower) {
    CarRig rig;
    CarController& car = addPlayerCar(rig);
    CarAI& ai = car.object().addComponent<CarAI>();
    rig.start();
    rig.runFrames(1);
    // The car takes its CPU flag from the driver at start; the flags are then set by hand.
    ai.setEnabled(false);
    rig.runSeconds(0.5);
    ASSERT_TRUE(car.b_AutoAcceleration);
    const Vec3 start = car.transform().position();
    rig.hold(KeyId::UpArrow);
    rig.hold(KeyId::RightArrow);
    rig.runSeconds(1);
    // With both keys held for a second the car has neither moved nor steered, so the keys don't
    // reach a CPU car.
    EXPECT_LT(horizontalDistance(car.transform().position(), start), 0.01f);
    EXPECT_EQ(car.btn_Rotation, 0);

    // Starts from the lowest grip so that the launch restoring the highest one can be seen.
    car.CoeffZ = car.refCoeffZ_Min;
    car.b_btn_Acce = true;
    // Two frames last 0.033 s, longer than one fixed step of 0.02 s, so the launch step has run
    // before the checks.
    rig.runFrames(2);  // at least one fixed step
    EXPECT_EQ(car.Input_Acceleration, 1) << "the first powered step is the launch";
    EXPECT_EQ(car.tmpmulti, 1);
    // The launch uses this flag up.
    EXPECT_FALSE(car.b_MaxAccelerationAfterCountdown);
    EXPECT_EQ(car.CoeffZ, car.refCoeffZ_Max);
    rig.runSeconds(1.5);
    EXPECT_GT(forwardSpeed(car), 2.5f);
}

TEST_F(CarDrivingTest, CountdownHoldsTheCarWhileTheEngineRevs) {
    CarRig rig;
    CarController& car = addPlayerCar(rig);
    rig.start();
    // Set after start, then half a second for settling, so that spring movement is not taken for a
    // car slipping its hold.
    car.b_CountdownActivate = true;
    rig.runSeconds(0.5);
    const Vec3 grid = car.transform().position();
    rig.hold(KeyId::UpArrow);
    rig.runSeconds(2);
    EXPECT_LT(horizontalDistance(car.transform().position(), grid), 0.02f);
    EXPECT_FLOAT_EQ(car.audio_->pitch(), 0.5f + car.MaxAudioPitch) << "full throttle on the grid";
    EXPECT_EQ(car.ReachMaxRotationAcc, 1) << "the throttle build-up still rises";

    // The throttle is still held, so the car must pull away without a new key press.
    car.b_CountdownActivate = false;
    rig.runSeconds(1);
    EXPECT_GT(horizontalDistance(car.transform().position(), grid), 1.0f);
}

}  // namespace
