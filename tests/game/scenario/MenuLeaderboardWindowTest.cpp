// The menu's leaderboard page in a real window, reached from the track page's button in TimeTrial:
// the selected track's stored records are drawn in their columns. The picture is kept as
// menu-leaderboard.png in the build directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/Menu_Manager.hpp"
#include "frontend/RaceChoices.hpp"
#include "game/ShippedGame.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "race/LeaderboardRecords.hpp"

namespace {

TEST(MenuLeaderboardWindowTest, TheTrackPagesButtonShowsTheSelectedTracksRecords) {
    skid::test::ScratchDirectory data;
    const std::unique_ptr<skid::GameApp> shipped = makeWindowedGame(data.path());
    ASSERT_TRUE(shipped);
    skid::GameApp& game = *shipped;
    if (game.isHeadless())
        GTEST_SKIP() << "no GL context here (run the suite through tools/test, which starts Xvfb)";
    RaceChoices{.mode = "TimeTrial", .players = 1}.store(game.store());
    std::string stored;
    for (int i = 0; i < 20; ++i)
        stored += LeaderboardRecords::record("R" + std::to_string(i), 95000 - i * 1700);
    game.store().setString("Track_Harbour_Lead", stored + "BROKEN,,,");
    ASSERT_TRUE(game.loader().loadScene("Menu"));
    game.runHeadless(5);
    skid::Scene& menu = *game.loader().activeScene();
    menu.find("Canvas_MainMenu")->getComponent<Menu_Manager>()->GoToOtherPageWithHisNumber(4);
    game.runHeadless(5);
    skid::SceneObject* button = menu.find("Btn_Leaderboard");
    ASSERT_NE(button, nullptr);
    button->getComponent<skid::Button>()->click();
    game.runHeadless(5);

    const skid::Image frame = game.renderer().captureFrame();
    ASSERT_EQ(frame.width(), 1280);
    // The name and time columns: white text on the board's dark panel, first line to fifteenth.
    int lit = 0;
    for (int y = 205; y < 590; y += 2) {
        for (int x = 380; x < 900; x += 2) {
            const skid::Rgba8 c = frame.at(x, y);
            lit += c.r + c.g + c.b > 600 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 300) << "the names are drawn";
    game.renderer().writePng((std::filesystem::path(SKID_BINARY_DIR) / "menu-leaderboard.png").string());
}

}  // namespace
