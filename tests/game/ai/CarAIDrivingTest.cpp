// The CPU driver on flat ground: it steers toward its target with a small dead zone, drives at full
// throttle, turns away from walls its rays see (harder the nearer they are) and, facing away from
// its target, turns back toward it whatever the walls say.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ai/DriverRig.hpp"

namespace {

using ai_test::Driver;
using ai_test::DriverRig;
using ai_test::headingOf;
using ai_test::pointOff;
using skid::Vec3;

TEST(CarAIDrivingTest, SteersTowardItsTargetOutsideATwoDegreeDeadZone) {
    const struct {
        float degrees;  // where the target lies, positive to the right
        bool left, right;
    } cases[] = {
        {-30, true, false},   {30, false, true},   {-1.9f, false, false},
        {1.9f, false, false}, {2.5f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        DriverRig w;
        Driver d = w.addCar(2, {0, 0.1f, 0});
        w.startAndSettle();
        d.routeTarget.transform().setPosition(pointOff(d.car, c.degrees, 10));
        w.rig.runFixedSteps(1);
        EXPECT_EQ(d.car.b_btn_Left, c.left);
        EXPECT_EQ(d.car.b_btn_Right, c.right);
        EXPECT_TRUE(d.car.b_btn_Acce);
        EXPECT_FALSE(d.car.b_btn_Break);

        const float before = headingOf(d.car);
        w.rig.runSeconds(1.5);
        const float turned = headingOf(d.car) - before;
        if (std::fabs(c.degrees) > 10)
            EXPECT_GT(turned * c.degrees, 10 * std::fabs(c.degrees)) << "turned toward the target";
        else
            EXPECT_LT(std::fabs(turned), 2.5f);
        EXPECT_GT(d.car._localVelovity(), 2.5f) << "at full throttle";
    }
}

TEST(CarAIDrivingTest, TurnsTheWayAWallMetAtASlantDeflects) {
    // A wall across the way, nearer on one side; at first only the centre ray reaches it.
    const struct {
        float wallYaw;
        float turnSign;  // -1 left
    } cases[] = {{20, -1}, {-20, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wallYaw);
        DriverRig w;
        Driver d = w.addCar(2, {0, 0.1f, 0});
        d.routeTarget.transform().setPosition({0, 0, 30});
        w.addWall({0, 0.25f, 5.5f}, {8, 0.5f, 0.2f}, c.wallYaw);
        w.startAndSettle();
        w.rig.runFixedSteps(1);
        EXPECT_NE(d.ai.Obstacles, "Null");
        EXPECT_EQ(c.turnSign < 0 ? d.car.b_btn_Left : d.car.b_btn_Right, true);

        w.rig.runSeconds(1);
        EXPECT_GT(headingOf(d.car) * c.turnSign, 25.0f) << "it follows the wall's slant";
        EXPECT_GT(d.car._localVelovity(), 2.5f) << "without running into it";
    }
}

TEST(CarAIDrivingTest, AWallAheadTurnsItHarderTheNearerItIs) {
    float rates[2];
    const float distances[2] = {3.5f, 1.5f};
    for (int i = 0; i < 2; ++i) {
        DriverRig w;
        Driver d = w.addCar(2, {0, 0.1f, 0});
        // Wide enough for both diagonal rays: the left one is cast last, so the wall is "Left".
        const float front = d.car.frontCapsuleCollider->transform().position().z;
        w.addWall({0, 0.25f, front + distances[i] + 0.1f}, {8, 0.5f, 0.2f});
        w.startAndSettle();
        w.rig.runFixedSteps(1);
        EXPECT_EQ(d.ai.Obstacles, "Left");
        EXPECT_TRUE(d.car.b_btn_Right);
        EXPECT_FALSE(d.car.b_btn_Left);
        rates[i] = d.car.eulerAngleVelocity.y;
    }
    EXPECT_GT(rates[0], 0);
    EXPECT_GT(rates[1], 2 * rates[0]);
}

TEST(CarAIDrivingTest, EasesBackIntoItsTurningRateOverTwoSecondsAfterAnAvoidance) {
    DriverRig w;
    Driver d = w.addCar(2, {0, 0.1f, 0});
    w.startAndSettle();
    d.ai.smoothAvoid = 0;  // as an avoidance leaves it
    // The target keeps its bearing, so the heading error stays the same throughout.
    auto turningRatePerDegree = [&] {
        d.routeTarget.transform().setPosition(pointOff(d.car, 30, 10));
        w.rig.runFixedSteps(1);
        return d.car.eulerAngleVelocity.y / d.ai.angle;
    };
    const float first = turningRatePerDegree();
    for (int i = 0; i < 48; ++i)
        turningRatePerDegree();
    const float halfWay = turningRatePerDegree();
    for (int i = 0; i < 60; ++i)
        turningRatePerDegree();
    const float full = turningRatePerDegree();
    EXPECT_LT(first, 0.02f * full);
    EXPECT_NEAR(halfWay, 0.5f * full, 0.01f * full);
    EXPECT_GT(full, 0);
}

TEST(CarAIDrivingTest, FacingAwayFromItsTargetItTurnsBackWhateverTheWallSays) {
    DriverRig w;
    Driver d = w.addCar(2, {0, 0.1f, 0});
    // The wall ahead is nearer on the left, which alone would turn the car right; the target is
    // behind it to the left.
    w.addWall({0, 0.25f, 5.0f}, {8, 0.5f, 0.2f}, -20);
    d.routeTarget.transform().setPosition({-3, 0, -8});
    w.startAndSettle();
    w.rig.runFixedSteps(1);
    EXPECT_GT(d.ai.angle, 90);
    EXPECT_TRUE(d.car.b_btn_Left);
    w.rig.runSeconds(0.75);
    EXPECT_LT(headingOf(d.car), -60.0f) << "it turns round to the left";
    w.rig.runSeconds(1.25);
    EXPECT_LT(d.ai.angle, 30.0f) << "and heads for its target";
}

}  // namespace
