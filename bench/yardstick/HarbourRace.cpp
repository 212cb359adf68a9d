#include "yardstick/HarbourRace.hpp"

#include "game/ShippedGame.hpp"
#include "platform/render/Renderer.hpp"

std::optional<HarbourRace> startHarbourRace(const std::filesystem::path& dataDir) {
    HarbourRace race;
    race.game = makeShippedGame(dataDir);
    if (!race.game)
        return std::nullopt;
    // As the race command runs it headless: one frame per fixed step, nothing drawn.
    race.game->setHeadlessFrameTime(race.game->context().time.fixedStep);
    race.game->renderer().setDiscardFrames(true);
    race.game->store().setString("Which_GameMode", "Arcade");
    race.game->store().setInt("HowManyPlayers", 1);
    race.game->loader().loadScene("Track_Harbour");
    const skid::RunStats run = race.game->runHeadless(250);  // 5 s, past the countdown
    race.scene = race.game->loader().activeScene();
    if (!race.scene || run.fixedSteps == 0)
        return std::nullopt;
    race.framesPerStep = float(run.frames) / float(run.fixedSteps);
    return race;
}
