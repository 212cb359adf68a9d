// `skidline race` stores the race choices exactly as a player's menu choices are stored: same keys,
// same types, same values, so a race started either way reads the same set-up.
#include <gtest/gtest.h>

#include <sstream>

#include "core/ContentCommands.hpp"
#include "core/RaceCommand.hpp"
#include "frontend/RaceChoices.hpp"
#include "game/frontend/MenuFixture.hpp"
#include "platform/app/Commands.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/ScratchDirectory.hpp"

namespace frontend_test {
namespace {

class StoredChoicesTest : public MenuFixture {};

// Makes the same choices twice, once with menu buttons into the fixture's in-memory store and once
// with the command into a settings file, then compares the two key by key.
TEST_F(StoredChoicesTest, RaceCommandStoresTheChoicesAsTheMenuDoes) {
    open();
    // The difficulty button shows in Arcade only, so the mode is chosen after it.
    for (const char* button :
         {"Page_Main/Btn_Play", "Page_Mode/Btn_TwoPlayers", "Page_Mode/Btn_Next", "Page_Cars/Btn_Next",
          "Page_Track/Btn_LastTrack", "Page_Track/Btn_Difficulty", "Page_Track/Btn_Difficulty",
          "Page_Track/Btn_Back", "Page_Cars/Btn_Back", "Page_Mode/Btn_TimeTrial"})
        press(std::string("Canvas_MainMenu/") + button);
    // From track 0 the button wraps back to 2. The command below asks for Track_Ridge, so the
    // comparison makes sense only if the menu stands on that track.
    ASSERT_EQ(store->getInt("LastTableLoaded"), 2);

    std::string cars;
    // Builds a list such as "0,2,1,3" from what the menu stored. The CPU cars are drawn, so the
    // command has to be given the same ones.
    for (int slot = 0; slot < RaceChoices::kSlots; ++slot)
        cars += (slot ? "," : "") + std::to_string(store->getInt(RaceChoices::carKey(slot)));
    skid::test::ScratchDirectory data;
    std::ostringstream out, err;
    const std::vector<skid::CommandEntry> commands = {raceCommand(out, err)};
    // The race is cut off after one second, so the expected result is the code for an unfinished
    // race.
    const int rc = skid::runCommandLine({"race", "--track", "Track_Ridge", "--mode", "TimeTrial", "--players",
                                         "2", "--difficulty", "1", "--cars", cars, "--max-seconds", "1",
                                         "--json", "--data-dir", data.path().string(), "--log-level", "off"},
                                        commands, registerGameTypes, out, err);
    // The command switched logging off for the whole process. The level is put back before the
    // assertion, so a failure here does not silence later tests.
    skid::Log::setLevel(skid::LogLevel::Info);
    ASSERT_EQ(rc, kUnfinishedRace) << "one second of race, cut short: " << err.str();
    const auto raced = skid::SettingsStore::open(data.path() / "settings.db");

    std::vector<std::string> keys = {RaceChoices::kModeKey, RaceChoices::kPlayersKey,
                                     RaceChoices::kDifficultyKey, RaceChoices::kTrackKey};
    for (int slot = 0; slot < RaceChoices::kSlots; ++slot) {
        keys.push_back(RaceChoices::carKey(slot));
        keys.push_back("Player_" + std::to_string(slot) + "_Car");
    }
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // Checked first, because a key absent from both stores would otherwise compare as equal.
        ASSERT_TRUE(store->hasKey(key)) << "the menu stores it";
        EXPECT_EQ(raced->find(key), store->find(key));
    }
}

}  // namespace
}  // namespace frontend_test
