#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/app/Commands.hpp"
#include "platform/engine/Log.hpp"

namespace skid::test {
namespace {

class CommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir =
            std::filesystem::temp_directory_path() /
            ("skid-commands-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        args.insert(args.end(),
                    {"--data-dir", dataDir.string(), "--assets-dir", assets.string(), "--log-level", "off"});
        const std::vector<CommandEntry> commands = {runSceneCommand(out), settingsCommand(out, err)};
        const int rc = runCommandLine(args, commands, {}, out, err);
        Log::setLevel(LogLevel::Info);
        return rc;
    }

    std::filesystem::path dataDir;
    std::filesystem::path assets = std::filesystem::path(SKID_SOURCE_DIR) / "tests/fixtures/content";
    std::ostringstream out, err;
};

TEST_F(CommandsTest, RunLoadsASceneAndPrintsItsSummary) {
    ASSERT_EQ(run({"run", "--scene", "Generated", "--frames", "6"}), 0) << err.str();
    EXPECT_EQ(out.str().rfind("scene Generated, frames 6, fixed steps 5, objects ", 0), 0u) << out.str();
    EXPECT_EQ(run({"run", "--scene", "Nowhere", "--frames", "6"}), 1);
    EXPECT_EQ(run({"run", "--frames", "6"}), 2);
}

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
    EXPECT_EQ(run({"--log-level", "loud"}), 2);
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("settings list"), std::string::npos);
}

}  // namespace
}  // namespace skid::test
