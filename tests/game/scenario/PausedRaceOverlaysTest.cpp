// What belongs to the race view stays out of the pause page: the start countdown's digit and the
// minimap hide while the race is paused, so they never cover the pause page's buttons, and come back
// when it resumes.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/RaceChoices.hpp"
#include "game/ShippedGame.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/devices/ScriptedInput.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/MinimapCamera.hpp"

namespace {

class PausedRaceOverlaysTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = makeShippedGame(data.path());
        ASSERT_TRUE(game);
        script = std::make_unique<skid::ScriptedInput>(game->input());
        game->setScriptedInput(script.get());
        RaceChoices{.mode = "Arcade", .players = 1}.store(game->store());
        ASSERT_TRUE(game->loader().loadScene("Track_Harbour"));
        game->runHeadless(60);
    }
    void TearDown() override { game->setScriptedInput(nullptr); }

    skid::Scene& race() { return *game->loader().activeScene(); }
    void togglePause() {
        script->tap(script->frame(), skid::KeyId::P);
        game->runHeadless(3);
    }

    skid::test::ScratchDirectory data;
    std::unique_ptr<skid::GameApp> game;
    std::unique_ptr<skid::ScriptedInput> script;
};

TEST_F(PausedRaceOverlaysTest, PausingDuringTheCountdownHidesTheDigitUntilTheRaceResumes) {
    const skid::SceneObject* digit = race().find("Txt_Countdown");
    ASSERT_NE(digit, nullptr);
    ASSERT_FALSE(digit->getComponent<skid::Text>()->text.empty()) << "still counting down";
    const skid::PanelGroup* group = digit->getComponent<skid::PanelGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->opacity, 1.0f) << "shown over the race";

    togglePause();
    ASSERT_NE(race().find("Page_Pause"), nullptr) << "paused";
    EXPECT_EQ(group->opacity, 0.0f) << "hidden behind the pause page";

    togglePause();
    EXPECT_EQ(group->opacity, 1.0f) << "back with the race";
}

TEST_F(PausedRaceOverlaysTest, TheMinimapHidesWhileTheRaceIsPaused) {
    const skid::Camera* map = nullptr;
    for (MinimapCamera* m : race().findComponents<MinimapCamera>()) {
        if (m->object().getComponent<skid::Camera>()->enabled())
            map = m->object().getComponent<skid::Camera>();
    }
    ASSERT_NE(map, nullptr) << "player 1's map is shown";

    togglePause();
    ASSERT_NE(race().find("Page_Pause"), nullptr) << "paused";
    EXPECT_FALSE(map->enabled());

    togglePause();
    EXPECT_TRUE(map->enabled());
}

}  // namespace
