// What belongs to the race view stays out of the pause page: the start countdown's digit and the
// minimap hide while the race is paused, so they never cover the pause page's buttons, and come back
// when it resumes.
#include <gtest/gtest.h>

#include "frontend/RaceChoices.hpp"
#include "game/scenario/ScriptedShippedGame.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/MinimapCamera.hpp"

namespace {

class PausedRaceOverlaysTest : public ScriptedShippedGame {
  protected:
    void SetUp() override {
        ScriptedShippedGame::SetUp();
        RaceChoices{.mode = "Arcade", .players = 1}.store(game->store());
        ASSERT_TRUE(game->loader().loadScene("Track_Harbour"));
        game->runHeadless(60);
    }
};

TEST_F(PausedRaceOverlaysTest, PausingDuringTheCountdownHidesTheDigitUntilTheRaceResumes) {
    const skid::SceneObject* digit = scene().find("Txt_Countdown");
    ASSERT_NE(digit, nullptr);
    ASSERT_FALSE(digit->getComponent<skid::Text>()->text.empty()) << "still counting down";
    const skid::PanelGroup* group = digit->getComponent<skid::PanelGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->opacity, 1.0f) << "shown over the race";

    tap(skid::KeyId::P);
    ASSERT_NE(scene().find("Page_Pause"), nullptr) << "paused";
    EXPECT_EQ(group->opacity, 0.0f) << "hidden behind the pause page";

    tap(skid::KeyId::P);
    EXPECT_EQ(group->opacity, 1.0f) << "back with the race";
}

TEST_F(PausedRaceOverlaysTest, TheMinimapHidesWhileTheRaceIsPaused) {
    const skid::Camera* map = nullptr;
    for (MinimapCamera* m : scene().findComponents<MinimapCamera>()) {
        if (m->object().getComponent<skid::Camera>()->enabled())
            map = m->object().getComponent<skid::Camera>();
    }
    ASSERT_NE(map, nullptr) << "player 1's map is shown";

    tap(skid::KeyId::P);
    ASSERT_NE(scene().find("Page_Pause"), nullptr) << "paused";
    EXPECT_FALSE(map->enabled());

    tap(skid::KeyId::P);
    EXPECT_TRUE(map->enabled());
}

}  // namespace
