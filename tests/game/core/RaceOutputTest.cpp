// What a default race prints: the results table on stdout, and no log line below a warning, so a
// player or a script reading it sees the race and nothing else.
#include <gtest/gtest.h>

#include <sstream>

#include "core/GameTypes.hpp"
#include "core/RaceCommand.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/ScratchDirectory.hpp"

TEST(RaceOutputTest, ADefaultRaceWritesOnlyItsResultsTable) {
    skid::test::ScratchDirectory scratch;
    std::ostringstream out, err;
    skid::Log::Capture log;
    // Long enough for the CPU drivers to fire and to back out of a wall at least once.
    skid::runCommandLine({"race", "--track", "Track_Harbour", "--autopilot", "--max-seconds", "40",
                          "--data-dir", scratch.path().string()},
                         {raceCommand(out, err)}, registerGameTypes, out, err);
    EXPECT_EQ(log.count(skid::LogLevel::Info), 0)
        << (log.entries().empty() ? "" : log.entries().front().text);
    EXPECT_GT(log.count(skid::LogLevel::Debug), 0) << "the chatter is still there at the debug level";
    EXPECT_EQ(out.str().rfind("Track_Harbour, Arcade: ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("slot  car"), std::string::npos) << out.str();
}
