// The CPU driver's timed reactions: backing out of a stuck spot and asking for a respawn at the
// fourth detection, giving way to a car pressing on its right, coasting after a bump with a human
// car, and what stopping them midway (a respawn, StopCo) leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/ai/DriverRig.hpp"
#include "platform/engine/Log.hpp"

namespace {

using ai_test::Driver;
using ai_test::DriverRig;
using skid::Vec3;

double now(DriverRig& w) {
    return w.rig.world().context().time.time;
}

// Side by side: `right` stands against the right-hand side of `left`.
struct TwoAbreast {
    DriverRig w;
    Driver left = w.addCar(2, {0, 0.1f, 0});
    Driver right = w.addCar(3, {0.56f, 0.1f, 0});
};

TEST(CarAIReactionsTest, AStuckCarBacksOutThreeTimesAndTheFourthTimeAsksForARespawn) {
    DriverRig w;
    Driver d = w.addCar(2, {0, 0.1f, 0});
    w.startAndSettle();
    DriverRig::freeze(d, true);
    const double start = now(w);
    skid::Log::Capture log;

    // Each reversal as [start, end) in seconds since the car got stuck.
    std::vector<std::pair<double, double>> reversals;
    double respawnAsked = -1;
    bool braking = false;
    while (now(w) - start < 12 && respawnAsked < 0) {
        w.rig.runFrames(1);
        const double t = now(w) - start;
        if (d.car.b_btn_Break != braking) {
            if (d.car.b_btn_Break)
                reversals.push_back({t, -1});
            else
                reversals.back().second = t;
        }
        braking = d.car.b_btn_Break;
        if (d.car.b_CarIsRespawning)
            respawnAsked = t;
    }
    // 2 s of waiting, then 1 s of reversing, three times; then 2 s more and the respawn. Each new
    // wait starts at the driver's next step, a frame or two after the last one ended.
    ASSERT_EQ(reversals.size(), 3u);
    double waitStart = 0;
    for (const auto& [from, to] : reversals) {
        EXPECT_NEAR(from - waitStart, 2.0, 0.07);
        EXPECT_NEAR(to - from, 1.0, 0.04);
        waitStart = to;
    }
    EXPECT_NEAR(respawnAsked - waitStart, 2.0, 0.07);
    EXPECT_EQ(log.count(skid::LogLevel::Debug), 4);
    EXPECT_TRUE(log.contains("Car need to go Backward"));
    EXPECT_TRUE(log.contains("Car need to be respawn"));
    EXPECT_EQ(d.ai.HowManyTimeCarCantMove, 0);
    EXPECT_TRUE(d.ai.CarMoveForward);
}

TEST(CarAIReactionsTest, ACarThatMovesAgainBeforeTheWaitEndsStartsCountingAfresh) {
    DriverRig w;
    Driver d = w.addCar(2, {0, 0.1f, 0});
    w.startAndSettle();
    d.ai.HowManyTimeCarCantMove = 2;
    w.rig.runSeconds(2.2);  // off the grid at full throttle: moving when the wait ends
    EXPECT_EQ(d.ai.HowManyTimeCarCantMove, 0);
    EXPECT_TRUE(d.car.b_btn_Acce);
    EXPECT_GT(d.car._localVelovity(), 2.5f);
}

TEST(CarAIReactionsTest, AtACarPressingOnItsRightItMovesOverAndEasesOffForThreeSeconds) {
    TwoAbreast t;
    t.w.startAndSettle();
    DriverRig::freeze(t.left, true);
    DriverRig::freeze(t.right, true);
    const float force = t.left.car.Force;
    const double start = now(t.w);
    const struct {
        double at;
        float ownLine, otherLine;
        float minForce, maxForce;
    } checks[] = {
        {0.9, 0, 0, force, force},                     // feeling the contact for a second
        {1.2, -0.15f, 0.15f, force - 30, force - 10},  // the lines draw apart, the drive fades
        {2.5, -0.15f, 0.15f, force - 80, force - 80},  // at most 80 down
        {4.2, 0, 0, force, force},                     // back to normal after three seconds
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.at);
        t.w.rig.runSeconds(start + c.at - now(t.w));
        EXPECT_TRUE(t.left.ai.IsTouchingCar_OnHisRight);
        EXPECT_EQ(t.left.ai.SecondCarOnRight.get(), &t.right.car.object());
        EXPECT_FLOAT_EQ(t.left.target.transform().localPosition().x, c.ownLine);
        EXPECT_FLOAT_EQ(t.right.target.transform().localPosition().x, c.otherLine);
        EXPECT_GE(t.left.car.Force, c.minForce);
        EXPECT_LE(t.left.car.Force, c.maxForce);
    }
    EXPECT_FALSE(t.right.ai.IsTouchingCar_OnHisRight) << "the car on the right has nothing on its right";
    EXPECT_EQ(t.right.car.Force, force);
}

TEST(CarAIReactionsTest, NoCarOnTheRightMeansNoGivingWay) {
    DriverRig w;
    Driver d = w.addCar(2, {0, 0.1f, 0});
    w.addWall({0.45f, 0.25f, 0}, {0.2f, 0.5f, 2});  // a wall is not a car
    w.startAndSettle();
    DriverRig::freeze(d, true);
    w.rig.runSeconds(1.5);
    EXPECT_FALSE(d.ai.IsTouchingCar_OnHisRight);
    EXPECT_EQ(d.ai.WaitBeforeTakingDecision, 0);
    EXPECT_EQ(d.target.transform().localPosition().x, 0);
}

TEST(CarAIReactionsTest, ABumpFromAHumanCarLetsItCoastForHalfASecondOrASecond) {
    const struct {
        const char* name;
        float speed;
        bool humanOther;
        double coast;  // 0: no reaction
    } cases[] = {
        {"gentle touch", 1.5f, true, 0},
        {"bump at 5", 5.0f, true, 0.5},
        {"bump above 5", 5.01f, true, 1.0},
        {"CPU car", 8.0f, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DriverRig w;
        Driver d = w.addCar(2, {0, 0.1f, 0});
        Driver other = w.addCar(3, {3, 0.1f, 0}, 0, c.humanOther ? false : true);
        w.startAndSettle();
        w.rig.runSeconds(0.5);
        ASSERT_TRUE(d.car.b_btn_Acce);
        skid::Contact contact;
        contact.other = &other.car.object();
        contact.relativeSpeed = c.speed;
        d.ai.onContact(contact);
        if (c.coast == 0) {
            EXPECT_FALSE(d.ai.b_contactWithOtherCar);
            continue;
        }
        EXPECT_TRUE(d.ai.b_contactWithOtherCar);
        const bool left = d.car.b_btn_Left, right = d.car.b_btn_Right;
        const double start = now(w);
        while (d.ai.b_contactWithOtherCar && now(w) - start < 2) {
            w.rig.runFrames(1);
            if (d.ai.b_contactWithOtherCar) {
                EXPECT_FALSE(d.car.b_btn_Acce) << "off the pedals";
                EXPECT_EQ(d.car.b_btn_Left, left) << "steering held";
                EXPECT_EQ(d.car.b_btn_Right, right);
            }
        }
        EXPECT_NEAR(now(w) - start, c.coast, 1.5 / 60);
        w.rig.runFixedSteps(1);
        EXPECT_TRUE(d.car.b_btn_Acce) << "back on the throttle";
    }
}

TEST(CarAIReactionsTest, AHumanCarRunningIntoItsBackStartsTheBumpReaction) {
    DriverRig w;
    Driver cpu = w.addCar(2, {0, 0.1f, 0});
    Driver human = w.addCar(1, {0, 0.1f, -3}, 0, false);
    w.startAndSettle();
    cpu.car.b_CountdownActivate = true;  // the CPU car still waits on the grid
    human.car.Btn_AccelerationActivate();
    bool bumped = false;
    for (int i = 0; i < 180 && !bumped; ++i) {
        w.rig.runFrames(1);
        bumped = cpu.ai.b_contactWithOtherCar;
    }
    EXPECT_TRUE(bumped);
    EXPECT_FALSE(human.ai.b_contactWithOtherCar) << "a disabled driver reacts to nothing";
}

// Stopping the driver's sequences midway, by a respawn or StopCo, must undo what they were doing.
TEST(CarAIReactionsTest, StoppingItsSequencesMidwayEndsTheirEffects) {
    const struct {
        const char* name;
        std::function<void(Driver&)> stop;
    } stops[] = {
        {"respawn", [](Driver& d) { d.car.RespawnTheCar(); }},
        {"StopCo", [](Driver& d) { d.ai.StopCo(); }},
    };
    for (const auto& s : stops) {
        SCOPED_TRACE(s.name);
        TwoAbreast t;
        t.w.startAndSettle();
        DriverRig::freeze(t.left, false);
        DriverRig::freeze(t.right, false);
        const float force = t.left.car.Force;
        t.w.rig.runSeconds(2.1);  // giving way and reversing out of the stuck spot
        ASSERT_LT(t.left.car.Force, force);
        ASSERT_FALSE(t.left.ai.CarMoveForward);
        skid::Contact bump;
        bump.other = &t.right.car.object();
        bump.relativeSpeed = 6;
        t.right.ai.setEnabled(false);  // so the bump counts
        t.left.ai.onContact(bump);
        ASSERT_TRUE(t.left.ai.b_contactWithOtherCar);

        s.stop(t.left);
        EXPECT_EQ(t.left.ai.runningSequences(), 0);
        EXPECT_EQ(t.left.car.Force, force);
        EXPECT_EQ(t.left.target.transform().localPosition().x, 0);
        EXPECT_EQ(t.right.target.transform().localPosition().x, 0);
        EXPECT_EQ(t.left.ai.WaitBeforeTakingDecision, 0);
        EXPECT_FALSE(t.left.ai.b_contactWithOtherCar);
        EXPECT_TRUE(t.left.ai.CarMoveForward);
        EXPECT_FALSE(t.left.ai.b_endBackward);
    }
}

TEST(CarAIReactionsTest, PausedItsTimersHoldAndItLeavesThePedalsAlone) {
    DriverRig w;
    Driver d = w.addCar(2, {0, 0.1f, 0});
    w.startAndSettle();
    DriverRig::freeze(d, true);
    w.rig.runSeconds(1);
    d.ai.Pause();
    d.car.b_btn_Acce = false;
    w.rig.runSeconds(3);
    EXPECT_FALSE(d.car.b_btn_Acce) << "the pedal logic does nothing while paused";
    EXPECT_TRUE(d.ai.b_endBackward) << "the stuck wait is held, not over";
    EXPECT_TRUE(d.ai.CarMoveForward);
    d.ai.Pause();
    w.rig.runSeconds(1.1);
    EXPECT_FALSE(d.ai.CarMoveForward) << "the wait resumes where it stood and runs out";
}

}  // namespace
