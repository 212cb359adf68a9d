// The start countdown's digit belongs to the race view: pausing during the countdown hides it, so it
// never covers the pause page's buttons, and resuming brings it back.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/RaceChoices.hpp"
#include "game/ShippedGame.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/devices/ScriptedInput.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/Text.hpp"

namespace {

// Starts an Arcade race, lets 60 frames pass so that the countdown is showing, then pauses and
// resumes with the same scripted key. The digit is judged by its PanelGroup's opacity, which must
// go 1, 0, 1. The race choices have to be stored before the track loads.
TEST(CountdownOverPauseTest, PausingDuringTheCountdownHidesTheDigitUntilTheRaceResumes) {
    skid::test::ScratchDirectory data;
    const std::unique_ptr<skid::GameApp> game = makeShippedGame(data.path());
    ASSERT_TRUE(game);
    skid::ScriptedInput script(game->input());
    game->setScriptedInput(&script);
    RaceChoices{.mode = "Arcade", .players = 1}.store(game->store());
    ASSERT_TRUE(game->loader().loadScene("Track_Harbour"));
    game->runHeadless(60);
    skid::Scene& race = *game->loader().activeScene();
    const skid::SceneObject* digit = race.find("Txt_Countdown");
    ASSERT_NE(digit, nullptr);
    ASSERT_FALSE(digit->getComponent<skid::Text>()->text.empty()) << "still counting down";
    const skid::PanelGroup* group = digit->getComponent<skid::PanelGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->opacity, 1.0f) << "shown over the race";

    // The tap is placed on the script's current frame, and three frames then run so that it is
    // read and the page has changed.
    script.tap(script.frame(), skid::KeyId::P);
    game->runHeadless(3);
    ASSERT_NE(race.find("Page_Pause"), nullptr) << "paused";
    EXPECT_EQ(group->opacity, 0.0f) << "hidden behind the pause page";

    script.tap(script.frame(), skid::KeyId::P);
    game->runHeadless(3);
    EXPECT_EQ(group->opacity, 1.0f) << "back with the race";
    // The script is destroyed before the game, being declared later, so the game must let go of
    // its pointer first.
    game->setScriptedInput(nullptr);
}

}  // namespace
