// Seeded headless races hold their results to the last millisecond: a speed-up that moves any car's
// place, time, laps, respawns or shots by accident fails here. When a change is meant to move them,
// replace the expected lines with the new run's and say why in the commit.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameTypes.hpp"
#include "core/RaceCommand.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/ScratchDirectory.hpp"

namespace {

struct SeededRace {
    std::vector<std::string> args;
    std::uint64_t fixedSteps;
    std::vector<std::string> cars;  // slot: position finished timeMs laps respawns shotsFired
};

// One line per car, so a failure shows which car moved and how.
std::string carLine(const nlohmann::json& car) {
    std::ostringstream line;
    line << car.at("slot").get<int>() << ": " << car.at("position").get<int>() << ' '
         << (car.at("finished").get<bool>() ? "finished" : "racing") << ' ' << car.at("timeMs").get<int>()
         << ' ' << car.at("laps").get<int>() << ' ' << car.at("respawns").get<int>() << ' '
         << car.at("shotsFired").get<int>();
    return line.str();
}

class RaceFingerprintTest : public ::testing::TestWithParam<SeededRace> {};

TEST_P(RaceFingerprintTest, SeededRaceEndsExactlyAsRecorded) {
    const SeededRace& race = GetParam();
    skid::test::ScratchDirectory scratch;
    std::ostringstream out, err;
    std::vector<std::string> args = {"race", "--autopilot", "--headless", "--json", "--laps", "1"};
    args.insert(args.end(), race.args.begin(), race.args.end());
    args.insert(args.end(), {"--data-dir", scratch.path().string(), "--log-level", "off"});
    const int rc = skid::runCommandLine(args, {raceCommand(out, err)}, registerGameTypes, out, err);
    skid::Log::setLevel(skid::LogLevel::Info);
    ASSERT_EQ(rc, 0) << err.str();

    const nlohmann::json result = nlohmann::json::parse(out.str());
    EXPECT_EQ(result.at("fixedSteps").get<std::uint64_t>(), race.fixedSteps);
    std::vector<std::string> cars;
    for (const auto& car : result.at("cars"))
        cars.push_back(carLine(car));
    EXPECT_EQ(cars, race.cars);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedTracks, RaceFingerprintTest,
    ::testing::Values(SeededRace{{"--track", "Track_Harbour", "--mode", "Arcade", "--seed", "1"},
                                 3253,
                                 {"1: 1 finished 39021 1 0 0", "2: 2 finished 51601 1 0 21",
                                  "3: 4 finished 62041 1 0 27", "4: 3 finished 59681 1 0 27"}},
                      SeededRace{
                          {"--track", "Track_Citadel", "--mode", "Arcade", "--players", "2", "--seed", "2"},
                          3975,
                          {"1: 2 finished 74859 1 1 0", "2: 1 finished 71760 1 0 30",
                           "3: 3 finished 75899 1 0 31", "4: 4 finished 76479 1 1 29"}}),
    [](const ::testing::TestParamInfo<SeededRace>& info) { return info.param.args[1].substr(6); });

}  // namespace
