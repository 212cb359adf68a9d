// The CPU driver on real tracks: the route zones the track generator places before the corners,
// and whole headless races with every slot CPU-driven (`race --autopilot`) at each difficulty.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ai/TriggerZones.hpp"
#include "ai/TriggersAI.hpp"
#include "core/GameTypes.hpp"
#include "core/RaceCommand.hpp"
#include "platform/app/Commands.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "race/track/TrackCenterline.hpp"

namespace {

// A rectangle of straights with four corners, all turning the same way.
TrackCenterline rectangle(bool clockwise) {
    std::vector<TrackPoint> points;
    const skid::Vec3 corners[4] = {{0, 0, 0}, {0, 0, 60}, {30, 0, 60}, {30, 0, 0}};
    // Counting down through the corner list reverses the driving direction: for c = 0 the side
    // runs from corner 3 to corner 6 % 4 = 2, and for c = 3 from corner 0 back to corner 3.
    for (int c = 0; c < 4; ++c) {
        const skid::Vec3 a = corners[clockwise ? c : 3 - c],
                         b = corners[clockwise ? (c + 1) % 4 : (6 - c) % 4];
        // Each side stops one step short of its end corner, because the next side starts on it and
        // a doubled point would give a segment of no length. The 24 points lie 10 units apart on
        // the long sides and 5 on the short ones.
        for (int i = 0; i < 6; ++i)
            points.push_back(TrackPoint{a + (b - a) * (i / 6.0f), 5, 0});
    }
    return TrackCenterline(points);
}

TEST(TriggerZonesTest, AZoneStandsBeforeEveryCornerOfferingItsInsideLine) {
    for (bool clockwise : {true, false}) {
        SCOPED_TRACE(clockwise ? "right-hand corners" : "left-hand corners");
        skid::EngineContext context;
        skid::Scene scene(context, "Track");
        const TrackCenterline line = rectangle(clockwise);
        addTriggerZones(scene, line, 10);
        const std::vector<skid::SceneObject*> zones = scene.findAllWithTag("TriggerAI");
        // An assertion rather than an expectation: with no zones found, the loop below would check
        // nothing and still pass.
        ASSERT_EQ(zones.size(), 4u);
        for (const skid::SceneObject* zone : zones) {
            SCOPED_TRACE(zone->name());
            const auto* box = zone->getComponent<skid::BoxCollider>();
            ASSERT_TRUE(box);
            EXPECT_TRUE(box->isTrigger);
            EXPECT_GT(box->size.x, 5.0f) << "across the whole road";
            const auto* t = zone->getComponent<TriggersAI>();
            ASSERT_TRUE(t);
            // The three lists are read side by side, so each must hold four entries.
            ASSERT_EQ(t->l_targetsValues.size(), 4u);
            ASSERT_EQ(t->successRate_BestTargetPos.size(), 4u);
            ASSERT_EQ(t->l_allowRandomValue.size(), 4u);
            // Positive x lies to the right, so a right-hand corner needs x above 0 and a left-hand
            // one x below 0. A target of exactly 0, the middle of the road, fails both ways.
            for (float x : t->l_targetsValues)
                EXPECT_GT(clockwise ? x : -x, 0) << "toward the inside of the corner";
            // The corner begins a few units further on, not where the zone is.
            const skid::Vec3 p = zone->transform().position();
            // Finds how far along the centreline the zone stands by sampling it every quarter unit
            // and keeping the nearest sample.
            float at = 0, best = 1e9f;
            for (float d = 0; d < line.length(); d += 0.25f) {
                const float gap = (line.at(d).position - p).magnitude();
                if (gap < best)
                    best = gap, at = d;
            }
            // The road is still nearly straight beside the zone and bends 6 units later.
            // Magnitudes are compared so that the same limits serve both turning directions.
            EXPECT_LT(std::fabs(line.turnRate(at)), 3.0f);
            EXPECT_GT(std::fabs(line.turnRate(at + 6)), 3.0f);
        }
    }
}

// The result stays a null JSON value when the command fails, so one is_object() check tells a
// usable run from a failed one, and err then explains it.
struct RaceRun {
    nlohmann::json result;
    std::string err;
};

// Runs the race command inside the test process, with its output caught in string streams. Saved
// data goes to a scratch directory of its own, so the runs do not share any.
RaceRun autopilotRace(int difficulty) {
    skid::test::ScratchDirectory scratch;
    std::ostringstream out, err;
    const std::vector<std::string> args = {"race",          "--track",
                                           "Track_Harbour", "--mode",
                                           "Arcade",        "--autopilot",
                                           "--headless",    "--json",
                                           "--difficulty",  std::to_string(difficulty),
                                           "--data-dir",    scratch.path().string(),
                                           "--log-level",   "off"};
    const std::vector<skid::CommandEntry> commands = {raceCommand(out, err)};
    const int rc = skid::runCommandLine(args, commands, registerGameTypes, out, err);
    // The log level is global to the process, so it is put back after a run with logging off;
    // otherwise later tests that capture log lines could miss them.
    skid::Log::setLevel(skid::LogLevel::Info);
    RaceRun run;
    run.err = err.str();
    // Parsing with exceptions turned off yields a discarded value for malformed text, which is not
    // an object either, so the caller's check covers that case too.
    if (rc == 0)
        run.result = nlohmann::json::parse(out.str(), nullptr, false);
    return run;
}

TEST(AutopilotRaceTest, EveryDifficultyRacesAllFourCarsHomeAndExpertIsFaster) {
    const char* names[3] = {"Easy", "Medium", "Expert"};
    double cpuLap[3] = {};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        SCOPED_TRACE(names[difficulty]);
        const RaceRun run = autopilotRace(difficulty);
        ASSERT_TRUE(run.result.is_object()) << run.err;
        const nlohmann::json& r = run.result;
        EXPECT_TRUE(r["raceOver"].get<bool>());
        EXPECT_TRUE(r["positionsValid"].get<bool>()) << "places 1 to 4 in finishing order";
        EXPECT_LE(r["simSeconds"].get<double>(), 300.0) << "all four home within 300 s of race";
        ASSERT_EQ(r["cars"].size(), 4u);
        double lapSum = 0, cpuSum = 0;
        for (const auto& car : r["cars"]) {
            SCOPED_TRACE(car["name"].get<std::string>());
            EXPECT_TRUE(car["cpu"].get<bool>()) << "the human slot is driven too";
            EXPECT_TRUE(car["finished"].get<bool>());
            EXPECT_EQ(car["laps"].get<int>(), 3);
            EXPECT_LE(car["longestWrongWay"].get<double>(), 3.0) << "a car going the wrong way turns back";
            // Milliseconds over three laps become seconds per lap: 180000 ms gives 60 s. The
            // divisor holds only for a three-lap race, which the lap check above confirms.
            const double lap = car["timeMs"].get<int>() / 3000.0;
            lapSum += lap;
            // Slot 1 has no column in the table; the difficulty shows in the CPU slots.
            if (car["slot"].get<int>() > 1)
                cpuSum += lap;
        }
        // Slots 2 to 4 make up the sum, hence the three; the printed mean over all cars divides by
        // 4 instead.
        cpuLap[difficulty] = cpuSum / 3;
        std::printf(
            "[ measure  ] %s: mean lap %.1f s (CPU slots %.1f s), race %.0f s of sim in %.1f s wall, "
            "%.1f sim s per wall s\n",
            names[difficulty], lapSum / 4, cpuLap[difficulty], r["simSeconds"].get<double>(),
            r["wallSeconds"].get<double>(), r["simSeconds"].get<double>() / r["wallSeconds"].get<double>());
    }
    EXPECT_LT(cpuLap[1], cpuLap[0]);
    // Medium only has to beat Easy, but Expert needs a margin of a tenth: with Easy at 60 s a lap,
    // Expert must average under 54 s.
    EXPECT_LT(cpuLap[2], 0.9 * cpuLap[0]) << "Expert clearly faster than Easy";
}

}  // namespace
