#include "yardstick/HarbourRace.hpp"

#include "game/ShippedGame.hpp"

std::optional<HarbourRace> startHarbourRace(const std::filesystem::path& dataDir) {
    HarbourRace race;
    race.game = makeShippedGame(dataDir);
    if (!race.game)
        return std::nullopt;
    race.game->store().setString("Which_GameMode", "Arcade");
    race.game->store().setInt("HowManyPlayers", 1);
    race.game->loader().loadScene("Track_Harbour");
    const skid::RunStats run = race.game->runHeadless(300);
    race.scene = race.game->loader().activeScene();
    if (!race.scene || run.fixedSteps == 0)
        return std::nullopt;
    race.framesPerStep = float(run.frames) / float(run.fixedSteps);
    return race;
}
