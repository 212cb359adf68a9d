/*
 * Runs whole command lines in process and checks the exit code and both output streams. Every run
 * goes through one helper, which points the commands at a scratch data directory and the fixture
 * content, so what passes from one run to the next is what was stored on disk. The codes expected
 * are 0 for success, 1 for a well-formed request that cannot be met, and 2 for a usage error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/app/Commands.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/ScratchDirectory.hpp"

namespace skid::test {
namespace {

class CommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = scratch.path();
        // Takes the directory itself away, so the commands start from a path that does not exist
        // yet.
        std::filesystem::remove_all(dataDir);
    }

    // Returns the exit code and leaves this run's text alone in out and err. The commands are
    // built anew each time, so they carry nothing over in memory.
    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        // Added after the test's own arguments, so a command or option under test keeps its place
        // at the front.
        args.insert(args.end(),
                    {"--data-dir", dataDir.string(), "--assets-dir", assets.string(), "--log-level", "off"});
        const std::vector<CommandEntry> commands = {runSceneCommand(out, err), screenshotCommand(out, err),
                                                    settingsCommand(out, err)};
        const int rc = runCommandLine(args, commands, {}, out, err);
        // The log level outlives the call, so it is put back for the tests that follow.
        Log::setLevel(LogLevel::Info);
        return rc;
    }

    skid::test::ScratchDirectory scratch;
    std::filesystem::path dataDir;
    std::filesystem::path assets = std::filesystem::path(SKID_SOURCE_DIR) / "tests/fixtures/content";
    std::ostringstream out, err;
};

TEST_F(CommandsTest, RunLoadsASceneAndPrintsItsSummary) {
    ASSERT_EQ(run({"run", "--scene", "Generated", "--frames", "6"}), 0) << err.str();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the object count after it is left open.
    EXPECT_EQ(out.str().rfind("scene Generated, frames 6, fixed steps 5, objects ", 0), 0u) << out.str();
    // A scene that does not exist is a failed run and gives 1, while leaving the scene out, as
    // below, is a usage error and gives 2.
    EXPECT_EQ(run({"run", "--scene", "Nowhere", "--frames", "6"}), 1);
    EXPECT_EQ(run({"run", "--frames", "6"}), 2);
}

// The set and the get are separate runs, so the value has to come back from the data directory.
TEST_F(CommandsTest, SettingsPersistBetweenRuns) {
    ASSERT_EQ(run({"settings", "set", "HowManyPlayers", "int", "2"}), 0) << err.str();
    ASSERT_EQ(run({"settings", "get", "HowManyPlayers"}), 0);
    EXPECT_EQ(out.str(), "2\n");
    EXPECT_EQ(run({"settings", "reset"}), 0);
    EXPECT_EQ(run({"settings", "get", "HowManyPlayers"}), 1);
}

TEST_F(CommandsTest, MistakesExitWithUsageErrors) {
    EXPECT_EQ(run({"fly"}), 2);
    EXPECT_NE(err.str().find("unknown command 'fly'"), std::string::npos);
    EXPECT_EQ(run({"run", "--seed", "abc"}), 2);
    EXPECT_EQ(run({"settings", "list", "--frames", "3"}), 2) << "another command's option";
    EXPECT_NE(err.str().find("--frames is not an option of 'settings'"), std::string::npos) << err.str();
    // The helper adds a valid --log-level after this one, and that must not rescue the line.
    EXPECT_EQ(run({"--log-level", "loud"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("settings list"), std::string::npos);
}

// Each absurd value is refused before anything runs, with the usage line of the command it concerns.
TEST_F(CommandsTest, AbsurdValuesAreUsageErrorsWithTheUsageLine) {
    struct Case {
        std::vector<std::string> args;
        const char* problem;
        const char* usage;
    };
    const char* kShot = "Usage: skidline screenshot --scene NAME";
    const char* kRun = "Usage: skidline run --scene NAME --frames N";
    const char* kAny = "Usage: skidline [COMMAND] [OPTIONS] (see skidline --help)";
    // 4294967396 is 2^32 + 100, so a 32-bit conversion would wrap it to a harmless looking 100.
    // The lone -x names no command and so gets the general usage line.
    const Case cases[] = {
        {{"screenshot", "--size", "100x100junk"}, "--size expects WxH", kShot},
        {{"screenshot", "--size", "4294967396x100"}, "--size expects WxH", kShot},
        {{"screenshot", "--size", "40000x40000"}, "each side a whole number from 1 to 8192", kShot},
        {{"screenshot", "--size", "99999x99999"}, "--size expects WxH", kShot},
        {{"screenshot", "--size", "0x720"}, "--size expects WxH", kShot},
        {{"screenshot", "--size", "+1280x720"}, "--size expects WxH", kShot},
        {{"screenshot", "--frames", "-3"}, "--frames expects a whole number from 1 to 100000", kShot},
        {{"run", "--scene", "Generated", "--seed", "-1"}, "--seed expects a whole number from 0 to", kRun},
        {{"run", "--scene", "Generated", "--seed", "18446744073709551616"}, "--seed expects", kRun},
        {{"run", "--scene", "--frames", "6"}, "option --scene needs a value", kRun},
        {{"run", "--scene", "Generated", "--frames", "-5"},
         "--frames expects a whole number from 0 to 1000000",
         kRun},
        {{"run", "-x"}, "unknown option -x", kRun},
        {{"-x"}, "unknown option -x", kAny},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Supplies everything else a screenshot needs, so that the absurd value is the one thing
        // wrong.
        args.insert(args.end(),
                    {"--scene", "Generated", "--out", (dataDir / "x.png").string(), "--headless"});
        // The other cases run exactly as written, since these options belong to screenshot and
        // would add mistakes of their own.
        if (c.args[0] != "screenshot")
            args = c.args;
        SCOPED_TRACE(args[0] + " " + (args.size() > 1 ? args[1] + " " + args.back() : ""));
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(err.str().find(c.problem), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.usage), std::string::npos) << err.str();
        // Nothing on the output stream: a refused line prints its problem and usage to the error
        // stream.
        EXPECT_EQ(out.str(), "");
    }
    // The largest seed is accepted, one below the value refused above, which fixes the edge of the
    // range.
    EXPECT_EQ(run({"run", "--scene", "Generated", "--frames", "1", "--seed", "18446744073709551615"}), 0)
        << err.str();
}

TEST_F(CommandsTest, CommandHelpShowsThatCommandAlone) {
    // Four spellings of the same request; help may stand before or after the command's name.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"run", "--help"}, {"run", "-h"}, {"help", "run"}, {"-h", "run"}}) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        ASSERT_EQ(run(args), 0) << err.str();
        EXPECT_EQ(out.str().rfind("Usage: skidline run --scene NAME --frames N\n", 0), 0u) << out.str();
        EXPECT_NE(out.str().find("--frames VALUE: how many frames"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("--data-dir VALUE"), std::string::npos) << "with the common options";
        EXPECT_EQ(out.str().find("settings list"), std::string::npos) << "and no other command";
    }
    ASSERT_EQ(run({"-h"}), 0);
    EXPECT_NE(out.str().find("settings list"), std::string::npos) << "-h alone is the whole help";
    // Asking for help on an unknown command is itself a usage error.
    EXPECT_EQ(run({"help", "fly"}), 2);
}

}  // namespace
}  // namespace skid::test
