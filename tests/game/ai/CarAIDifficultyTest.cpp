// Each CPU car's character: its column of the difficulty table for the chosen level, its random
// line, speed and turning offsets, and the route zones that may re-roll its line.
#include <gtest/gtest.h>

#include "ai/DifficultyManager.hpp"
#include "ai/TriggersAI.hpp"
#include "game/ai/DriverRig.hpp"
#include "platform/engine/Log.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace {

using ai_test::Driver;
using ai_test::DriverRig;

// Two levels; every value names its level and column, so a wrong copy shows which one it took.
DifficultyManager& addTable(DriverRig& w) {
    // The table covers levels 0 and 1 only, which lets a test choose level 2 to ask for one that
    // is absent.
    auto& table = w.rig.scene().createObject("Game_Manager").addComponent<DifficultyManager>();
    for (int level = 0; level < 2; ++level) {
        DifficultyManager::_difficulties row;
        for (int k = 0; k < 3; ++k) {
            // Level 1, column 2 gives v = 12: a global speed offset of 1.2, success rates of 88,
            // 78 and 68, a line range of -0.12 to 0.12, a speed offset of -0.24 and a rotation
            // offset of -12. The rates start from 100, 90 and 80 so that the three differ within a
            // cell.
            const float v = static_cast<float>(10 * level + k);
            row.addGlobalSpeedOffset.push_back(0.1f * v);
            row.waypointSuccesRate.push_back(100 - static_cast<int>(v));
            row.waypointMinTarget.push_back(-0.01f * v);
            row.waypointMaxTarget.push_back(0.01f * v);
            row.speedSuccesRate.push_back(90 - static_cast<int>(v));
            row.speedOffset.push_back(-0.02f * v);
            row.rotationSuccesRate.push_back(80 - static_cast<int>(v));
            row.rotationOffset.push_back(-v);
        }
        table.difficulties.items.push_back(row);
    }
    return table;
}

TEST(CarAIDifficultyTest, EachCpuCarCopiesItsOwnColumnOfTheChosenLevel) {
    DriverRig w;
    addTable(w);
    // Level 1 is chosen rather than 0, so a car that ignored the setting and read the first level
    // would show values that are 10 steps off.
    w.rig.store().setInt("DifficultyChoise", 1);
    std::vector<Driver> all;
    all.reserve(4);
    for (int n = 1; n <= 4; ++n)
        all.push_back(w.addCar(n, {2.0f * n, 0.1f, 0}));
    w.startAndSettle();
    // A freshly built CarAI supplies the built-in values, so the player 1 checks need no copied
    // numbers.
    const CarAI defaults;
    for (Driver& d : all) {
        SCOPED_TRACE(d.car.playerNumber);
        const CarAI& ai = d.ai;
        if (d.car.playerNumber == 1) {
            EXPECT_EQ(d.car.offsetSpeedDifficultyManager, 0) << "player 1 keeps its own values";
            EXPECT_EQ(ai.successRate_BestTargetPos, defaults.successRate_BestTargetPos);
            EXPECT_EQ(ai.offsetSpeedMin, defaults.offsetSpeedMin);
            continue;
        }
        // Players 2 to 4 use columns 0 to 2. Player 3 at level 1 therefore expects v = 11, which
        // means a speed offset of 1.1 and a line success rate of 89. Player 1 has no column and
        // has already left the loop body.
        const float v = static_cast<float>(10 + d.car.playerNumber - 2);
        EXPECT_FLOAT_EQ(d.car.offsetSpeedDifficultyManager, 0.1f * v);
        EXPECT_EQ(ai.successRate_BestTargetPos, 100 - static_cast<int>(v));
        EXPECT_FLOAT_EQ(ai.TargetPosMin, -0.01f * v);
        EXPECT_FLOAT_EQ(ai.TargetPosMax, 0.01f * v);
        EXPECT_EQ(ai.successRate_BestOffsetSpeed, 90 - static_cast<int>(v));
        EXPECT_FLOAT_EQ(ai.offsetSpeedMin, -0.02f * v);
        EXPECT_EQ(ai.successRate_BestOffsetRandomEulerAngle, 80 - static_cast<int>(v));
        EXPECT_FLOAT_EQ(ai.offsetRandomEulerAngleMin, -v);
    }
}

TEST(CarAIDifficultyTest, ALevelTheTableLacksIsReportedAndTheCarKeepsItsValues) {
    DriverRig w;
    addTable(w);
    w.rig.store().setInt("DifficultyChoise", 2);
    Driver d = w.addCar(3, {0, 0.1f, 0});
    // The capture has to exist before the start, since the report is expected while the car is
    // being set up.
    skid::Log::Capture log;
    w.startAndSettle();
    EXPECT_TRUE(log.contains("The difficulty table has no level 2"));
    EXPECT_EQ(d.car.offsetSpeedDifficultyManager, 0);
    EXPECT_EQ(d.ai.successRate_BestTargetPos, CarAI().successRate_BestTargetPos);
    EXPECT_EQ(d.car.randomSpeedOffset, 0);
}

TEST(CarAIDifficultyTest, ARateOf100KeepsTheBestValuesAndARateOf0AlmostNever) {
    const struct {
        int rate;
        bool allowed;
        int minRandom, maxRandom;  // of 500 draws of each value
    } cases[] = {{100, true, 0, 0}, {0, true, 480, 500}, {0, false, 0, 0}};
    // With random values allowed, a rate of 0 may still keep the best value in up to 20 of the 500
    // draws. With them disallowed, even that rate must leave all three values at 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        DriverRig w;
        Driver d = w.addCar(2, {0, 0.1f, 0});
        w.startAndSettle();
        CarAI& ai = d.ai;
        // These are set after the start, so that nothing done during set-up can replace them.
        ai.allowRandomValues = c.allowed;
        ai.successRate_BestTargetPos = ai.successRate_BestOffsetSpeed = c.rate;
        ai.successRate_BestOffsetRandomEulerAngle = c.rate;
        // The best value of each setting is 0, and the counts below recognise a random draw by its
        // not being 0. The upper limits are raised above 0 to give the draws room to differ.
        ai.offsetSpeedMax = 0.2f;
        ai.offsetRandomEulerAngleMax = 5;
        int line = 0, speed = 0, turn = 0;
        for (int i = 0; i < 500; ++i) {
            ai.F_RandomCarValues();
            const float x = d.target.transform().localPosition().x;
            line += x != 0;
            speed += d.car.randomSpeedOffset != 0;
            turn += ai.offsetRandomEulerAngle != 0;
            // The limits are checked on every draw, whether it kept the best value or rolled a
            // random one. Asserting stops at the first stray value instead of repeating the
            // failure up to 500 times.
            ASSERT_GE(x, ai.TargetPosMin);
            ASSERT_LE(x, ai.TargetPosMax);
            ASSERT_GE(d.car.randomSpeedOffset, ai.offsetSpeedMin);
            ASSERT_LE(d.car.randomSpeedOffset, ai.offsetSpeedMax);
            ASSERT_GE(ai.offsetRandomEulerAngle, ai.offsetRandomEulerAngleMin);
            ASSERT_LE(ai.offsetRandomEulerAngle, ai.offsetRandomEulerAngleMax);
        }
        for (int n : {line, speed, turn}) {
            EXPECT_GE(n, c.minRandom);
            EXPECT_LE(n, c.maxRandom);
        }
    }
}

// A zone across the road 3 units ahead of the cars.
TriggersAI& addZone(DriverRig& w, std::vector<bool> allow, std::vector<float> lines, std::vector<int> rates) {
    skid::SceneObject& zone = w.rig.scene().createObject("TriggerAI_00");
    zone.setTag("TriggerAI");
    zone.transform().setPosition({0, 0.5f, 3});
    auto& box = zone.addComponent<skid::BoxCollider>();
    box.isTrigger = true;
    // Eight units wide around x = 0, the box covers the lanes of both cars, at x = -1 and x = 1.
    // Half a unit deep, it reaches from z = 2.75 to 3.25.
    box.size = {8, 1, 0.5f};
    auto& t = zone.addComponent<TriggersAI>();
    t.l_allowRandomValue = std::move(allow);
    t.l_targetsValues = std::move(lines);
    t.successRate_BestTargetPos = std::move(rates);
    return t;
}

TEST(CarAIDifficultyTest, AZoneReRollsTheLineOfTheCarEnteringItOnly) {
    const struct {
        const char* name;
        int rate;
        // The rate that never succeeds is -1, not 0, because a draw of 0 would still meet a rate
        // of 0.
        bool taken;
    } cases[] = {{"always", 100, true}, {"never", -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DriverRig w;
        Driver entering = w.addCar(2, {-1, 0.1f, 0});
        Driver waiting = w.addCar(3, {1, 0.1f, -2});
        // The first entries belong to the entering car and the second to the waiting one. The
        // waiting car's rate of 100 means that a re-roll reaching it by mistake would show as a
        // line of -0.4.
        TriggersAI& zone = addZone(w, {false, true}, {0.4f, -0.4f}, {c.rate, 100});
        w.startAndSettle();
        skid::RefList<CarController> slots;
        slots.push_back(&entering.car);
        slots.push_back(&waiting.car);
        // The order of the slots matches the order of the zone's lists: entering car first,
        // waiting car second.
        zone.InitTriggersAI(slots);
        waiting.car.b_CountdownActivate = true;  // stays behind the zone
        skid::Random& random = *w.rig.world().context().random;
        // A copy of the generator's state, taken before the drive, to be replayed afterwards. It
        // works only while nothing else in the scene draws from the shared generator during the
        // run.
        const skid::Random before = random;
        w.rig.runSeconds(1.5);
        ASSERT_GT(entering.car.transform().position().z, 4.0f) << "through the zone";

        EXPECT_EQ(entering.target.transform().localPosition().x, c.taken ? 0.4f : 0.0f);
        // Taking the zone's line also takes its permission, which is false for this car, so later
        // random rolls leave the line alone. A failed roll changes neither.
        EXPECT_EQ(entering.ai.allowRandomValues, !c.taken);
        EXPECT_EQ(waiting.target.transform().localPosition().x, 0);
        EXPECT_TRUE(waiting.ai.allowRandomValues);
        // The car's several colliders entering count as one car entering: a single draw.
        skid::Random once = before;
        once.intRange(0, 101);
        // Equal next outputs mean that both generators have advanced equally far. The draw is
        // expected in the "never" case as well, since the rate is compared with a number that has
        // to be drawn first.
        EXPECT_EQ(random.nextU32(), once.nextU32());
    }
}

}  // namespace
