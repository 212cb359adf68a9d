// A one-lap Arcade race in a real window, every car on the CPU driver, to its results page: the board
// lists the four cars by finishing position with player 1's row among them, the race enters the
// player record once, and the page is drawn. The picture is kept as arcade-results.png in the build
// directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "ai/RaceAutopilot.hpp"
#include "core/Game_Manager.hpp"
#include "frontend/RaceChoices.hpp"
#include "game/ShippedGame.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/math/TimeText.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "progression/HistoryMaker.hpp"
#include "race/LapCounter.hpp"
#include "race/TimeResult.hpp"

namespace {

int brightness(skid::Rgba8 c) {
    return c.r + c.g + c.b;
}

TEST(ArcadeResultsWindowTest, ARaceEndsOnTheBoardWithEveryCarByPositionAndIsRecordedOnce) {
    skid::test::ScratchDirectory data;
    // Ten frames a second: the same race, with a sixth of the frames to draw.
    const std::unique_ptr<skid::GameApp> shipped = makeWindowedGame(data.path(), 0.1f);
    ASSERT_TRUE(shipped);
    skid::GameApp& game = *shipped;
    if (game.isHeadless())
        GTEST_SKIP() << "no GL context here (run the suite through tools/test, which starts Xvfb)";
    skid::Scene* opened =
        openShippedTrack(game, RaceChoices{.mode = "Arcade", .players = 1}, "Track_Harbour");
    ASSERT_NE(opened, nullptr);
    skid::Scene& track = *opened;
    LapCounter* laps = LapCounter::onTrack(track);
    ASSERT_NE(laps, nullptr);
    laps->lapNumber = 1;
    RaceAutopilot::install(track);
    Menu_Manager* pages = track.find("Canvas_MainMenu")->getComponent<Menu_Manager>();

    // The race itself is drawn small; only the board needs the full picture.
    game.renderer().setRenderSize(160, 90);
    game.runHeadless(10 * 180, [&] { return pages->CurrentPage == Game_Manager::kPageArcadeResults; });
    ASSERT_EQ(pages->CurrentPage, Game_Manager::kPageArcadeResults) << "the race ends on the results page";
    // The board asks for the default advertisement once; its page covers the board until it ends.
    game.runHeadless(5);
    EXPECT_TRUE(game.ads().isShowing()) << "the default advertisement follows the board";
    game.runHeadless(10 * 10, [&] { return !game.ads().isShowing(); });
    ASSERT_FALSE(game.ads().isShowing());
    game.renderer().setRenderSize(0, 0);
    game.runHeadless(5);

    TimeResult* board = track.findComponent<TimeResult>();
    ASSERT_NE(board, nullptr);
    const int p1Position = laps->carPosition[0];
    ASSERT_GE(p1Position, 1);
    EXPECT_EQ(board->Player_Name[p1Position - 1]->text, "P1");
    EXPECT_EQ(board->Player_Time[p1Position - 1]->text, skid::raceClockText(laps->carTime[0]));
    const std::regex time(R"(\d{1,2}:\d{2}:\d{3}|\d{2}:\d{3}|Waiting\.\.\.)");
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(std::regex_match(board->Player_Time[row]->text, time)) << board->Player_Time[row]->text;
    }
    EXPECT_EQ(game.store().getInt(HistoryMaker::TotalRacesKey), 1);
    EXPECT_EQ(game.store().getInt(HistoryMaker::CashKey),
              HistoryMaker::cashForRace(RaceType::Won, p1Position));

    const skid::Image frame = game.renderer().captureFrame();
    ASSERT_EQ(frame.width(), 1280);
    // Player 1's row: light name and time text over the dark row.
    int lit = 0;
    const int rowY = 360 - (95 - (p1Position - 1) * 62);
    for (int x = 320; x < 960; x += 2)
        lit += brightness(frame.at(x, rowY)) > 450 ? 1 : 0;
    EXPECT_GT(lit, 8) << "player 1's row is drawn";
    game.renderer().writePng((std::filesystem::path(SKID_BINARY_DIR) / "arcade-results.png").string());
}

}  // namespace
