// A one-lap TimeTrial on the shipped Harbour track, driven to the finish by the CPU driver, then the
// name entry played with the keyboard alone: the wheel turned, two letters added, Validate. The time
// joins the track's stored board, the game goes back to the menu, and the track page's leaderboard
// button shows the new record in its place.
#include <gtest/gtest.h>

#include <string>

#include "ai/RaceAutopilot.hpp"
#include "core/Game_Manager.hpp"
#include "frontend/RaceChoices.hpp"
#include "game/ShippedGame.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/math/TimeText.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "race/LapCounter.hpp"
#include "race/LeaderboardSystem.hpp"

namespace {

using skid::KeyId;
// Frame time for the two frames in which press changes a key.
constexpr float kDt = 1.0f / 60;

// Long stretches run through runHeadless, often with a stop condition, while press feeds single
// keys and focused tells where the menu focus landed. The game and scene are fetched through
// accessors, so the same helpers work on the track and, after the scene change, on the menu.
class TimeTrialLeaderboardScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        shipped = makeShippedGame(data.path());
        ASSERT_TRUE(shipped);
    }

    skid::GameApp& game() { return *shipped; }
    // Asks the loader on each call, so it follows a scene change; pointers taken from an earlier
    // result do not.
    skid::Scene& scene() { return *game().loader().activeScene(); }
    // Gives an empty string when the scene has no MenuFocus or nothing is selected, so a
    // comparison fails instead of crashing.
    std::string focused() {
        const skid::MenuFocus* focus = scene().findComponent<skid::MenuFocus>();
        return focus && focus->selected() ? focus->selected()->name() : "";
    }
    // One key press and release through the game's input, then a few frames for the page to follow.
    void press(KeyId key) {
        // A loop of its own lets the key be set after beginFrame and before the scene runs, which
        // keeps the press edge visible to the page.
        skid::FrameLoop loop(game().context());
        const auto frame = [&](bool down) {
            game().input().beginFrame(kDt);
            game().input().setKey(key, down);
            loop.runFrame(scene(), kDt);
        };
        frame(true);
        frame(false);
        game().runHeadless(3);
    }

    skid::test::ScratchDirectory data;
    std::unique_ptr<skid::GameApp> shipped;
};

TEST_F(TimeTrialLeaderboardScenarioTest, ADrivenTimeIsNamedWithTheKeyboardAndJoinsTheTracksBoard) {
    // Each entry is a name, the time in milliseconds, an empty field and the time again. A driven
    // lap is slower than 120 ms and, with the run capped at 180 s, faster than 900000 ms, so the
    // new record must rank third of four.
    const std::string seeded = "AAA,90,,90,BBB,120,,120,ZZZ,900000,,900000,";
    game().store().setString("Track_Harbour_Lead", seeded);
    ASSERT_TRUE(openShippedTrack(game(), RaceChoices{.mode = "TimeTrial", .players = 1}, "Track_Harbour"));
    LapCounter* laps = LapCounter::onTrack(scene());
    ASSERT_NE(laps, nullptr);
    // Set before any frame runs, so the race ends after one lap.
    laps->lapNumber = 1;
    RaceAutopilot::install(scene());
    auto* pages = scene().find("Canvas_MainMenu")->getComponent<Menu_Manager>();

    // Runs at most 10800 frames, 180 s at 60 a second, and stops early once the name entry is up;
    // the assertion below tells the two outcomes apart.
    game().runHeadless(60 * 180, [&] { return pages->CurrentPage == Game_Manager::kPageTimeTrialEntry; });
    ASSERT_EQ(pages->CurrentPage, Game_Manager::kPageTimeTrialEntry) << "the lap ends on the name entry";
    game().runHeadless(10);
    const int score = game().store().getInt("CurrentScore");
    // More than 20 s, which a lap that was really driven takes; a finish counted too early would
    // fall below it.
    ASSERT_GT(score, 20000);
    auto* entry = scene().findComponent<LeaderboardSystem>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->txt_Leaderboard_Score->text, skid::leaderboardTimeText(score * 0.001f));
    // A dash stands for a name with no letters yet.
    EXPECT_EQ(entry->PlayerName(), "-");
    EXPECT_EQ(focused(), "Btn_ValidateLetter");

    // One key press with the focus and the name expected after it.
    struct Step {
        KeyId key;
        const char* focus;
        const char* name;
    };
    // The wheel starts with E in its middle cell; four turns back bring A there.
    const Step steps[] = {
        {KeyId::UpArrow, "Btn_AddLetter", "-"},         {KeyId::UpArrow, "Btn_LastLetter", "-"},
        {KeyId::Return, "Btn_LastLetter", "-"},         {KeyId::Return, "Btn_LastLetter", "-"},
        {KeyId::Return, "Btn_LastLetter", "-"},         {KeyId::Return, "Btn_LastLetter", "-"},
        {KeyId::DownArrow, "Btn_AddLetter", "-"},       {KeyId::Return, "Btn_AddLetter", "A"},
        {KeyId::UpArrow, "Btn_LastLetter", "A"},        {KeyId::RightArrow, "Btn_NextLetter", "A"},
        {KeyId::Return, "Btn_NextLetter", "A"},         {KeyId::DownArrow, "Btn_SupprLetter", "A"},
        {KeyId::LeftArrow, "Btn_AddLetter", "A"},       {KeyId::Return, "Btn_AddLetter", "AB"},
        {KeyId::DownArrow, "Btn_ValidateLetter", "AB"},
    };
    // Four presses on Btn_LastLetter turn the wheel from E through D, C and B to A, which
    // Btn_AddLetter then takes. One press on Btn_NextLetter brings B, giving "AB". Checking after
    // every key stops the run at the first wrong step, since later keys depend on where the focus
    // is.
    for (const Step& s : steps) {
        press(s.key);
        ASSERT_EQ(focused(), s.focus) << "after " << skid::keyName(s.key);
        ASSERT_EQ(entry->PlayerName(), s.name) << "after " << skid::keyName(s.key);
    }
    press(KeyId::Return);
    // A time of 45000 would give "AB,45000,,45000,". The record is appended after ZZZ although it
    // is faster: the stored string keeps the order of entry.
    const std::string record = "AB," + std::to_string(score) + ",," + std::to_string(score) + ",";
    EXPECT_EQ(game().store().getString("Track_Harbour_Lead"), seeded + record);
    EXPECT_EQ(game().store().getString("LastTimeTrialPlayer"), "AB");

    game().runHeadless(120, [&] { return game().loader().activeSceneName() == "Menu"; });
    ASSERT_EQ(game().loader().activeSceneName(), "Menu") << "Validate goes back to the menu";
    game().runHeadless(5);
    // The earlier pages and entry pointers belong to the track scene, so the menu's own objects
    // are looked up here.
    auto* menu = scene().find("Canvas_MainMenu")->getComponent<Menu_Manager>();
    menu->GoToOtherPageWithHisNumber(4);
    game().runHeadless(5);
    skid::SceneObject* button = scene().find("Btn_Leaderboard");
    // The null check comes first, so a missing button fails the assertion instead of being
    // dereferenced.
    ASSERT_TRUE(button && button->activeInHierarchy()) << "the track page offers the board in TimeTrial";
    button->getComponent<skid::Button>()->click();
    game().runHeadless(5);
    EXPECT_EQ(menu->CurrentPage, 7);
    auto* board = scene().findComponent<LeaderboardSystem>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->txt_OnLeaderboard_LCD_Name->text, "Harbour Loop");
    // Every name on the board is wrapped in its own colour tag, with the line break inside it.
    const std::string line = "<color=#FFFFFFFF>", end = "\n</color>";
    // Here the rows are sorted by time, so AB stands before ZZZ, unlike in the store.
    EXPECT_EQ(board->txt_OnLeaderboard_Name->text,
              line + "AAA" + end + line + "BBB" + end + line + "AB" + end + line + "ZZZ" + end);
    // Looks for the new time alone, converted from milliseconds to seconds as on the name entry.
    EXPECT_NE(
        board->txt_OnLeaderboard_Score->text.find(line + skid::leaderboardTimeText(score * 0.001f) + end),
        std::string::npos);
}

}  // namespace
