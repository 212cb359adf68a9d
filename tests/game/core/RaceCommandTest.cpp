// The race command's options, the choices it stores as the menu would, and the content listings.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "core/ContentCommands.hpp"
#include "core/GameTypes.hpp"
#include "core/RaceCommand.hpp"
#include "game/ShippedGame.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/Log.hpp"
#include "platform/math/TextFormat.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace {

using Args = std::vector<std::string>;

// Reads the race options from a command line as the executable parses it.
std::string readOptions(const Args& args, RaceOptions& out) {
    // The race options are added to the common ones, because the parser is given one list of all
    // the options it may meet. Both calls of commandOptions() have to refer to the same container
    // for the iterator pair to be valid.
    std::vector<skid::OptionEntry> known = skid::commonOptions();
    known.insert(known.end(), RaceOptions::commandOptions().begin(), RaceOptions::commandOptions().end());
    const skid::CommandLine cl = skid::CommandLine::parse(args, known);
    // Errors of the parse itself fail the test here. The returned text covers only what
    // RaceOptions::read() rejects, and an empty text means success.
    EXPECT_TRUE(cl.ok()) << cl.error();
    return RaceOptions::read(cl, out);
}

// Mixes "--mode=TimeTrial" with values given as separate arguments, so both spellings are covered.
TEST(RaceOptionsTest, ReadsTheChoicesTheMenuWouldMake) {
    RaceOptions o;
    ASSERT_EQ(
        readOptions({"race", "--track", "Track_Harbour", "--mode=TimeTrial", "--players", "2", "--difficulty",
                     "2", "--cars", "3,1", "--laps", "2", "--max-seconds", "30", "--json", "--realtime"},
                    o),
        "");
    EXPECT_EQ(o.track, "Track_Harbour");
    EXPECT_EQ(o.choices.mode, "TimeTrial");
    EXPECT_EQ(o.choices.players, 2);
    EXPECT_EQ(o.choices.difficulty, 2);
    // "3,1" replaces the first two entries of the default 0, 1, 2, 3, which gives 3, 1, 2, 3.
    EXPECT_EQ(o.choices.cars, (std::array<int, 4>{3, 1, 2, 3})) << "slots not named keep the catalogue order";
    EXPECT_EQ(o.laps, 2);
    EXPECT_EQ(o.maxSeconds, 30);
    EXPECT_TRUE(o.json);
    EXPECT_TRUE(o.realtime);

    RaceOptions defaults;
    ASSERT_EQ(readOptions({"race", "--track", "T"}, defaults), "");
    EXPECT_EQ(defaults.choices.mode, "Arcade");
    EXPECT_EQ(defaults.choices.players, 1);
    EXPECT_FALSE(defaults.laps) << "the track's own lap count stays";
    EXPECT_FALSE(defaults.json);
    EXPECT_FALSE(defaults.realtime);
}

// Each message is looked for as a part of the result, so a row may give just its beginning. The
// values sit right outside the limits, such as 3 players where 2 is the most, or five cars for
// four slots.
TEST(RaceOptionsTest, BadValuesSayWhatIsWrong) {
    const struct {
        Args args;
        const char* problem;
    } cases[] = {
        {{"race"}, "race needs --track NAME"},
        {{"race", "--track", "T", "--mode", "arcade"}, "--mode expects Arcade or TimeTrial, got 'arcade'"},
        {{"race", "--track", "T", "--players", "3"}, "--players expects a whole number from 1 to 2, got '3'"},
        {{"race", "--track", "T", "--difficulty", "-1"}, "--difficulty expects a whole number from 0 to 2"},
        {{"race", "--track", "T", "--cars", "0,x"}, "--cars expects catalogue indices"},
        {{"race", "--track", "T", "--cars", "0,1,2,3,0"}, "--cars takes at most 4 entries"},
        {{"race", "--track", "T", "--laps", "0"}, "--laps expects a whole number from 1 to 99"},
        {{"race", "--track", "T", "--max-seconds", "2.5"}, "--max-seconds expects a whole number"},
    };
    for (const auto& c : cases) {
        RaceOptions o;
        EXPECT_NE(readOptions(c.args, o).find(c.problem), std::string::npos) << c.problem;
    }
}

// Runs whole commands in this process, with a scratch directory for the settings and string
// streams for the output. Runs within one test share that directory, so a later run sees what an
// earlier one stored.
class CommandRunTest : public ::testing::Test {
  protected:
    int run(Args args) {
        // Output is cleared first, so the streams hold the text of the latest run only.
        out.str({});
        err.str({});
        args.insert(args.end(), {"--data-dir", scratch.path().string(), "--log-level", "off"});
        const std::vector<skid::CommandEntry> commands = {raceCommand(out, err), tracksCommand(out),
                                                          carsCommand(out)};
        const int rc = skid::runCommandLine(args, commands, registerGameTypes, out, err);
        // The "--log-level off" above changes the level of the whole process. It is put back so
        // that later tests which capture log text still receive it.
        skid::Log::setLevel(skid::LogLevel::Info);
        return rc;
    }
    // Opens the settings file anew after a run, so the tests see what really reached the disk and
    // not a value held in memory.
    std::unique_ptr<skid::SettingsStore> store() {
        return skid::SettingsStore::open(scratch.path() / "settings.db");
    }

    skid::test::ScratchDirectory scratch;
    std::ostringstream out, err;
};

TEST_F(CommandRunTest, RaceStoresTheChoicesAsTheMenuWouldAndReportsTheRun) {
    // One second is too short for a race, so kUnfinishedRace is the code expected when all goes
    // well. It is the same in the other short races below.
    ASSERT_EQ(run({"race", "--track", "Track_Harbour", "--mode", "TimeTrial", "--players", "2",
                   "--difficulty", "1", "--cars", "2,3,0,1", "--max-seconds", "1", "--json"}),
              kUnfinishedRace)
        << err.str();
    auto s = store();
    EXPECT_EQ(s->getString("Which_GameMode"), "TimeTrial");
    EXPECT_EQ(s->getInt("HowManyPlayers"), 2);
    EXPECT_EQ(s->getInt("DifficultyChoise"), 1);
    const int cars[4] = {2, 3, 0, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s->getInt("Player_" + std::to_string(i) + "_CarLastSelection"), cars[i]);
    // The number counts tracks and not scenes: the harbour is build 2, and with the title and the
    // menu taken off it becomes 0.
    EXPECT_EQ(s->getInt("LastTableLoaded"), 0) << "the first track after the title and the menu";
    const std::string json = out.str();
    // Calling rfind() with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(
        json.rfind(
            "{\"track\": \"Track_Harbour\", \"mode\": \"TimeTrial\", \"seed\": 1, \"simSeconds\": 1.000", 0),
        0u)
        << json;
    // One second of race time in 50 fixed steps means 0.02 s per step.
    EXPECT_NE(json.find("\"fixedSteps\": 50"), std::string::npos) << json;
}

// A race stores only what it raced, and each car's lock stays under the car's own number, whatever
// slot it races in.
TEST_F(CommandRunTest, RaceStoresTheCarsItRacedAndWritesNoOtherCarsLock) {
    const struct {
        const char* cars;
        std::array<int, 4> stored;
        std::map<std::string, int> locks;  // every carlock key afterwards
    } cases[] = {
        {"0,0,0,0", {0, 0, 0, 0}, {{"carlock1", 1}}},
        {"1,1,2,3", {1, 1, 2, 3}, {{"carlock2", 0}, {"carlock3", 0}, {"carlock4", 0}}},
        {"9,9,9,9", {0, 0, 0, 0}, {{"carlock1", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cars);
        // The directory is emptied for each row, or lock keys written by the row before would be
        // counted again.
        std::filesystem::remove_all(scratch.path());
        std::filesystem::create_directories(scratch.path());
        ASSERT_EQ(run({"race", "--track", "Track_Harbour", "--cars", c.cars, "--max-seconds", "5"}),
                  kUnfinishedRace)
            << err.str();
        auto s = store();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(s->getInt("Player_" + std::to_string(i) + "_CarLastSelection"), c.stored[i])
                << "slot " << i + 1;
        std::map<std::string, int> locks;
        // Looks one number below and one above the four expected keys, to catch a lock written
        // under a number that is off by one.
        for (int n = 0; n <= 5; ++n) {
            const std::string key = "carlock" + std::to_string(n);
            if (s->hasKey(key))
                locks[key] = s->getInt(key);
        }
        EXPECT_EQ(locks, c.locks);
    }
}

// Paced frames are the same frames: only the wall clock they take changes.
TEST_F(CommandRunTest, RealtimeRaceRunsTheSameStepsAtTheWallClocksPace) {
    ASSERT_EQ(
        run({"race", "--track", "Track_Harbour", "--max-seconds", "1", "--json", "--realtime", "--headless"}),
        kUnfinishedRace)
        << err.str();
    const std::string json = out.str();
    EXPECT_NE(json.find("\"simSeconds\": 1.000"), std::string::npos) << json;
    EXPECT_NE(json.find("\"fixedSteps\": 50"), std::string::npos) << json;
    const std::size_t wall = json.find("\"wallSeconds\": ");
    ASSERT_NE(wall, std::string::npos) << json;
    // The key with its quotes, colon and space is 15 characters long, so the number starts there,
    // and stod() stops at the first character after it. Only a lower limit is checked, as a busy
    // machine may take longer; 0.98 leaves a little room below the full second.
    EXPECT_GE(std::stod(json.substr(wall + 15)), 0.98) << json;
}

TEST_F(CommandRunTest, RaceReportsEveryCarOfTheGridBySlot) {
    // The cars are given in reverse catalogue order, so a report sorted by car and not by slot
    // would fail.
    ASSERT_EQ(run({"race", "--track", "Track_Harbour", "--cars", "3,2,1,0", "--max-seconds", "2", "--json"}),
              kUnfinishedRace)
        << err.str();
    const std::string json = out.str();
    const char* names[4] = {"Car_Bolt", "Car_Brick", "Car_Viper", "Car_Comet"};
    std::size_t at = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string entry =
            "{\"slot\": " + std::to_string(slot) + ", \"name\": \"" + names[slot - 1] + "\"";
        // The search goes on from the last match, which makes the order of the slots part of the
        // test. After a miss the position is npos, and the remaining slots fail too.
        at = json.find(entry, at);
        EXPECT_NE(at, std::string::npos) << entry << " in " << json;
    }
    EXPECT_NE(json.find("\"raceOver\": false"), std::string::npos) << "two seconds is still the countdown";
}

// Scripts tell a race that ran out of time from a finished one by the exit code alone.
TEST_F(CommandRunTest, OnlyAFinishedRaceExitsZero) {
    // The autopilot drives the single lap, and 300 s is only an upper limit: the exit code 0
    // requires that the race ended before it.
    ASSERT_EQ(run({"race", "--track", "Track_Harbour", "--autopilot", "--laps", "1", "--max-seconds", "300",
                   "--json"}),
              0)
        << err.str();
    EXPECT_NE(out.str().find("\"raceOver\": true"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");

    // The same race with a limit of 3 s. The results go to the output and the reason for stopping
    // to the error stream, so a script can read one without the other.
    EXPECT_EQ(run({"race", "--track", "Track_Harbour", "--autopilot", "--laps", "1", "--max-seconds", "3"}),
              kUnfinishedRace);
    EXPECT_NE(out.str().find("slot  car"), std::string::npos) << "the results so far are still printed";
    EXPECT_NE(err.str().find("stopped after 3 s of race time (--max-seconds) before the race finished"),
              std::string::npos)
        << err.str();
}

// Refused input exits with 2, which keeps it apart from both a finished race and one that ran out
// of time.
TEST_F(CommandRunTest, RaceRefusesAnUnknownTrackAndBadOptions) {
    EXPECT_EQ(run({"race", "--track", "Menu"}), 2);
    EXPECT_NE(err.str().find("unknown track 'Menu'"), std::string::npos) << "the menu is not a track";
    EXPECT_EQ(run({"race", "--track", "Track_Harbour", "--players", "5"}), 2);
    EXPECT_NE(err.str().find("--players expects"), std::string::npos) << err.str();
    EXPECT_EQ(run({"tracks", "--laps", "2"}), 2) << "race options belong to race only";
}

TEST_F(CommandRunTest, TracksListsEachTrackNameFirst) {
    ASSERT_EQ(run({"tracks"}), 0) << err.str();
    const std::string text = out.str();
    // The track name has to open the line, so that a script can take it as the first word.
    EXPECT_EQ(text.rfind("Track_Harbour  build 2  length ", 0), 0u) << text;
    EXPECT_NE(text.find("checkpoints 16"), std::string::npos) << text;
    EXPECT_EQ(text.find("load errors"), std::string::npos) << text;
}

// The listing reads the route descriptions only; what it prints must be what each built scene reports.
TEST_F(CommandRunTest, TracksListsWhatEachBuiltTrackSceneReports) {
    ASSERT_EQ(run({"tracks"}), 0) << err.str();
    const std::string listed = out.str();
    std::unique_ptr<skid::GameApp> game = makeShippedGame(scratch.path());
    ASSERT_TRUE(game);
    std::string expected;
    const auto& order = game->assets().buildOrder();
    // Without a track after the first two scenes the loop would build an empty text, and the
    // comparison would say nothing about the tracks.
    ASSERT_GT(order.size(), 2u);
    // Starts at 2 to pass over the title and the menu, which the listing leaves out as well.
    for (int i = 2; i < static_cast<int>(order.size()); ++i) {
        skid::SceneLoadResult r = game->assets().loadSceneByIndex(i);
        ASSERT_TRUE(r.scene) << order[i];
        auto* route = r.scene->find("Track_Path")->getComponent<skid::RouteCircuit>();
        // The scene is loaded but not started here, so the route is rebuilt explicitly before its
        // length is read.
        route->rebuild();
        expected += order[i] + "  build " + std::to_string(i) + "  length " +
                    skid::decimalText(route->length(), 1) + "  checkpoints " +
                    std::to_string(r.scene->findAllWithTag("Checkpoint").size()) + "\n";
    }
    EXPECT_EQ(listed, expected);
}

// SDL2 and OpenAL, with the dozens of libraries they load, are opened only for a window or sound: a
// headless run must not pay for them. Run in a fresh process, so no earlier test's window counts.
TEST(HeadlessRunDeathTest, ListingsAndHeadlessRacesLoadNeitherSdlNorOpenAl) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body of the child process. It runs the listings and a short headless race one after
    // another and looks for the libraries at the end, so one check covers all four commands. Their
    // exit codes are ignored.
    const auto runAndCheck = [] {
        skid::test::ScratchDirectory data;
        std::ostringstream out, err;
        const std::vector<skid::CommandEntry> commands = {raceCommand(out, err), tracksCommand(out),
                                                          carsCommand(out)};
        for (Args args : {Args{"--help"}, Args{"tracks"}, Args{"cars"},
                          Args{"race", "--track", "Track_Harbour", "--headless", "--max-seconds", "1"}}) {
            args.insert(args.end(), {"--data-dir", data.path().string(), "--log-level", "off"});
            skid::runCommandLine(args, commands, registerGameTypes, out, err);
        }
        // RTLD_NOLOAD returns a handle only if the library is already in the process, so the
        // question does not load what it asks about.
        const bool loaded = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD) ||
                            dlopen("libopenal.so.1", RTLD_LAZY | RTLD_NOLOAD);
        // EXPECT_EXIT compares the child's standard error. The pattern is anchored at both ends,
        // so any other text there would fail the test, which is why logging is off and the
        // commands write to string streams.
        std::fputs(loaded ? "loaded" : "not loaded", stderr);
        // Ends the child at once with the expected code 0, without running exit handlers that
        // might print something.
        std::_Exit(0);
    };
    EXPECT_EXIT(runAndCheck(), ::testing::ExitedWithCode(0), "^not loaded$");
}

// The commands are given a data directory like any other run, but merely listing content must not
// create the settings file in it.
TEST_F(CommandRunTest, ListingsLeaveNoSettingsFileBehind) {
    for (const char* listing : {"tracks", "cars"}) {
        SCOPED_TRACE(listing);
        ASSERT_EQ(run({listing}), 0) << err.str();
        EXPECT_FALSE(out.str().empty());
        EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
    }
}

// The whole text is compared, so order, spacing and figures are all fixed. The lines follow the
// catalogue index used by "--cars", with the lock number one higher: Car_Bolt is index 3 and lock
// 4. On a fresh store only the first car is open.
TEST_F(CommandRunTest, CarsListsEachCarOfTheCatalogueOnceWithItsFigures) {
    ASSERT_EQ(run({"cars"}), 0) << err.str();
    EXPECT_EQ(out.str(),
              "Car_Comet  lock 1  price 0  open  top speed 4.5  mass 10\n"
              "Car_Viper  lock 2  price 1500  locked  top speed 5.2  mass 8\n"
              "Car_Brick  lock 3  price 1200  locked  top speed 4.0  mass 16\n"
              "Car_Bolt  lock 4  price 2500  locked  top speed 4.7  mass 9\n"
              "Car_Titan  lock 5  price 4000  locked  top speed 5.3  mass 18\n"
              "Car_Wisp  lock 6  price 2000  locked  top speed 5.0  mass 6\n");
}

}  // namespace
