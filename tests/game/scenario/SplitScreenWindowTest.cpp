// Two players in a real window: two chase cameras side by side and the divider between them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/ShippedGame.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace {

int difference(skid::Rgba8 a, skid::Rgba8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(SplitScreenWindowTest, TwoPlayerArcadeShowsTwoViewsAndTheDivider) {
    // The same sound device on every machine: OpenAL Soft's own silent one.
    setenv("ALSOFT_DRIVERS", "null", 1);
    skid::test::ScratchDirectory data;
    const std::unique_ptr<skid::GameApp> shipped = makeShippedGame(data.path(), false);
    ASSERT_TRUE(shipped);
    skid::GameApp& game = *shipped;
    if (game.isHeadless())
        GTEST_SKIP() << "no GL context here (run the suite through tools/test, which starts Xvfb)";
    game.store().setString("Which_GameMode", "Arcade");
    game.store().setInt("HowManyPlayers", 2);
    ASSERT_TRUE(game.loader().loadScene("Track_Harbour"));
    game.runHeadless(240);  // the countdown and a moment of racing, at the fixed frame time

    std::vector<skid::Camera*> views;
    for (skid::Camera* c : game.loader().activeScene()->findComponents<skid::Camera>()) {
        if (c->object().compareTag("CarCamera"))
            views.push_back(c);
    }
    ASSERT_EQ(views.size(), 2u);
    EXPECT_FLOAT_EQ(views[0]->viewportWidth, 0.5f);
    EXPECT_FLOAT_EQ(views[1]->viewportWidth, 0.5f);
    EXPECT_NE(views[0]->viewportX, views[1]->viewportX);

    const skid::Image frame = game.renderer().captureFrame();
    ASSERT_FALSE(frame.empty());
    const int w = frame.width(), h = frame.height();
    long halves = 0;
    int variety = 0;
    for (int y = 0; y < h; y += 8) {
        for (int x = 0; x < w / 2 - 8; x += 8) {
            halves += difference(frame.at(x, y), frame.at(x + w / 2, y));
            variety = std::max(variety, difference(frame.at(x, y), frame.at(0, 0)));
        }
    }
    EXPECT_GT(variety, 60) << "the picture is not blank";
    EXPECT_GT(halves, 1000) << "the two players see different things";
    // The divider: a dark column down the middle, from top to bottom.
    for (int y = h / 10; y < h; y += h / 10) {
        const skid::Rgba8 c = frame.at(w / 2, y);
        EXPECT_LT(c.r + c.g + c.b, 120) << "divider at y " << y;
    }
    game.renderer().writePng((data.path() / "split.png").string());
}

}  // namespace
