// The focused control looks the same on every scene that takes keys and pads: the race's pause and
// controls pages draw the menu's outline, so a player can see what Enter will press.
#include <gtest/gtest.h>

#include <string>

#include "game/ShippedGame.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/ui/MenuFocus.hpp"

namespace {

TEST(FocusOutlineTest, EverySceneWithAFocusDrawsTheMenusOutline) {
    skid::test::ScratchDirectory data;
    const std::unique_ptr<skid::GameApp> game = makeShippedGame(data.path());
    ASSERT_TRUE(game);
    auto outlineOf = [&](const std::string& sceneName) -> float {
        EXPECT_TRUE(game->loader().loadScene(sceneName));
        game->runHeadless(2);
        const skid::SceneObject* events = game->loader().activeScene()->find("EventSystem");
        const skid::MenuFocus* focus = events ? events->getComponent<skid::MenuFocus>() : nullptr;
        return focus ? focus->frameWidth : -1;
    };
    const float menuOutline = outlineOf("Menu");
    ASSERT_GT(menuOutline, 0);
    int tracks = 0;
    for (const std::string& name : game->assets().buildOrder()) {
        if (name.rfind("Track_", 0) != 0)
            continue;
        ++tracks;
        EXPECT_EQ(outlineOf(name), menuOutline) << name;
    }
    EXPECT_GT(tracks, 0);
}

}  // namespace
