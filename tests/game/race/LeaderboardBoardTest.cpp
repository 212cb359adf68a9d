// The menu's leaderboard of one track: the stored records best first, the first MaxScoreDisplay of
// them in four tagged columns, and damaged stored text listed around without being changed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/MainMenu.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "race/LeaderboardRecords.hpp"
#include "race/LeaderboardSystem.hpp"
#include "support/TestWorld.hpp"

namespace {

// The values of a column, without their colour tags; fails on a line not wrapped as the board wraps it.
std::vector<std::string> lines(const std::string& column) {
    // The newline sits inside the closing mark, so it is removed together with the tag and an
    // empty value comes back as an empty string instead of vanishing.
    const std::string open = "<color=#FFFFFFFF>", close = "\n</color>";
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < column.size()) {
        EXPECT_EQ(column.compare(at, open.size(), open), 0) << column;
        const std::size_t end = column.find(close, at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "unclosed line in " << column;
            // Without a closing mark there is no next position to go on from: end is npos, and
            // adding to it would wrap round to a place near the start and loop.
            break;
        }
        out.push_back(column.substr(at + open.size(), end - at - open.size()));
        at = end + close.size();
    }
    return out;
}

// Runs a LeaderboardSystem in a menu world, with its five texts connected before the world starts.
// The context holds a plain pointer to the store, so store is declared before world and is
// destroyed after it. A test fills the store first and then calls show, since the columns are
// written by that call.
class LeaderboardBoardTest : public ::testing::Test {
  protected:
    LeaderboardBoardTest() : store(skid::SettingsStore::openInMemory()), world("Menu") {
        world.context().store = store.get();
        board = &world.scene().createObject("LeaderboardSystem").addComponent<LeaderboardSystem>();
        board->txt_OnLeaderboard_LCD_Name = &text("Txt_TrackName");
        board->txt_OnLeaderboard_Position = &text("Txt_Position");
        board->txt_OnLeaderboard_Name = &text("Txt_Name");
        board->txt_OnLeaderboard_Score = &text("Txt_Score");
        board->txt_OnLeaderboard_Loop = &text("Txt_Loop");
        world.start();
    }
    skid::Text& text(const std::string& name) {
        return world.scene().createObject(name).addComponent<skid::Text>();
    }
    // The records are read from the key made of the scene name and _Lead, here Track_Harbour_Lead;
    // the second argument is just the heading.
    void show() { board->showBoard("Track_Harbour", "Harbour Loop"); }
    std::vector<std::string> column(const skid::Ref<skid::Text>& t) const { return lines(t->text); }

    std::unique_ptr<skid::SettingsStore> store;
    skid::test::TestWorld world;
    LeaderboardSystem* board = nullptr;
};

TEST_F(LeaderboardBoardTest, ListsTheTracksRecordsBestFirstInFourTaggedColumns) {
    // A record is four comma-terminated fields: name, time in milliseconds, an empty one and the
    // time again. 75000 ms therefore shows as 01:15:000, one minute and fifteen seconds, and 90 ms
    // as 00:00:090.
    store->setString("Track_Harbour_Lead",
                     "AAA,90,,90,BBB,120,,120," + LeaderboardRecords::record("CC", 75000));
    show();
    EXPECT_EQ(board->txt_OnLeaderboard_LCD_Name->text, "Harbour Loop");
    EXPECT_EQ(board->txt_OnLeaderboard_Position->text,
              "<color=#FFFFFFFF>1\n</color><color=#FFFFFFFF>2\n</color><color=#FFFFFFFF>3\n</color>");
    EXPECT_EQ(column(board->txt_OnLeaderboard_Name), (std::vector<std::string>{"AAA", "BBB", "CC"}));
    EXPECT_EQ(column(board->txt_OnLeaderboard_Score),
              (std::vector<std::string>{"00:00:090", "00:00:120", "01:15:000"}));
    EXPECT_EQ(column(board->txt_OnLeaderboard_Loop), (std::vector<std::string>{"", "", ""}));
}

TEST_F(LeaderboardBoardTest, AnEmptyBoardClearsTheColumns) {
    // Old text lets the test tell a cleared column from one that was not written at all.
    board->txt_OnLeaderboard_Name->text = "old";
    board->txt_OnLeaderboard_Position->text = "old";
    show();
    EXPECT_EQ(board->txt_OnLeaderboard_Name->text, "");
    EXPECT_EQ(board->txt_OnLeaderboard_Position->text, "");
    EXPECT_EQ(board->txt_OnLeaderboard_LCD_Name->text, "Harbour Loop");
}

TEST_F(LeaderboardBoardTest, ShowsTheBestFiftyAndKeepsEveryRecordStored) {
    std::string stored;
    for (int i = 0; i < 60; ++i)  // times 59 s down to 0 s: stored worst first
        stored += LeaderboardRecords::record("R" + std::to_string(59 - i), (59 - i) * 1000);
    store->setString("Track_Harbour_Lead", stored);
    show();
    // Sorting turns the stored order round, so R0 with 0 s comes first and the fiftieth line is
    // R49 with 49 s; R50 to R59 are cut from the display but not from the store.
    const std::vector<std::string> names = column(board->txt_OnLeaderboard_Name);
    ASSERT_EQ(names.size(), 50u);
    EXPECT_EQ(names.front(), "R0");
    EXPECT_EQ(names.back(), "R49");
    EXPECT_EQ(column(board->txt_OnLeaderboard_Position).back(), "50");
    EXPECT_EQ(column(board->txt_OnLeaderboard_Score).back(), "00:49:000");
    EXPECT_EQ(store->getString("Track_Harbour_Lead"), stored);
    EXPECT_EQ(LeaderboardRecords::parse(store->getString("Track_Harbour_Lead")).records.size(), 60u);
}

TEST_F(LeaderboardBoardTest, DamagedRecordsAreLeftOutOnceWarnedAndNeverRemoved) {
    // BAD has a time that is not a number. Reading must resume at the next record after it, and DD
    // and EE share a time of 120 so that their order shows the sort to be stable.
    const std::string stored = "AAA,90,,90,BAD,x,,x,DD,120,,120,EE,120,,120,";
    store->setString("Track_Harbour_Lead", stored);
    skid::Log::Capture log;
    show();
    show();
    EXPECT_EQ(column(board->txt_OnLeaderboard_Name), (std::vector<std::string>{"AAA", "DD", "EE"}))
        << "equal times keep the order they were set in";
    int warnings = 0;
    for (const skid::LogEntry& e : log.entries())
        warnings +=
            e.level == skid::LogLevel::Warning && e.text.find("\"Track_Harbour_Lead\"") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "one line names the key, however often the board is shown";
    EXPECT_EQ(store->getString("Track_Harbour_Lead"), stored);
}

TEST_F(LeaderboardBoardTest, TheMenuShowsTheBoardOfTheTrackSelectedInTheTrackTable) {
    store->setString("Track_Citadel_Lead", LeaderboardRecords::record("CIT", 81300));
    board->UpdateLeaderboard();
    EXPECT_EQ(board->txt_OnLeaderboard_LCD_Name->text, "") << "no track table: nothing is shown";

    auto& table = world.scene().createObject("ScrollMenu_Manager").addComponent<MainMenu>();
    table.setEnabled(false);  // only its lists are read
    table.SceneName = {"Track_Harbour", "Track_Citadel"};
    table.TableName = {"Harbour Loop", "Citadel Circuit"};
    // Index 1 picks Track_Citadel from SceneName for the store key and Citadel Circuit from
    // TableName for the heading, so both lists must run in the same order.
    table.CurrentScene = 1;
    board->UpdateLeaderboard();
    EXPECT_EQ(board->txt_OnLeaderboard_LCD_Name->text, "Citadel Circuit");
    EXPECT_EQ(column(board->txt_OnLeaderboard_Name), (std::vector<std::string>{"CIT"}));
    EXPECT_EQ(column(board->txt_OnLeaderboard_Score), (std::vector<std::string>{"01:21:300"}));

    // The table has two tracks, so valid selections are 0 and 1.
    table.CurrentScene = 5;
    skid::Log::Capture log;
    board->UpdateLeaderboard();
    EXPECT_TRUE(log.contains("no track 5")) << "a selection outside the table is reported";
    EXPECT_EQ(board->txt_OnLeaderboard_LCD_Name->text, "Citadel Circuit") << "and the board stays as it was";
}

}  // namespace
