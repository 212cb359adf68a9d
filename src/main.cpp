/*
 * Starts the program by building the table of subcommands and passing it, with the arguments and
 * the game's type registration, to skid::runCommandLine, whose result is the exit code. The play
 * entry is defined here and opens scene 0; the others come from the engine and the game's own
 * command modules.
 */
#include <iostream>
#include <string>
#include <vector>

#include "core/ContentCommands.hpp"
#include "core/GameTypes.hpp"
#include "core/RaceCommand.hpp"
#include "platform/app/Commands.hpp"
#include "platform/app/SceneLoader.hpp"

namespace {

// Windowed when there is a display; otherwise the title scene runs headless for a few seconds.
int play(const skid::CommandLine&, skid::GameApp& game) {
    if (!game.loader().loadScene(0))
        return 1;
    if (!game.isHeadless())
        return game.runWindowed();
    // The headless run is limited to 600 frames, so it ends by itself.
    skid::RunStats stats = game.runHeadless(600);
    std::cout << "Ran '" << game.loader().activeSceneName() << "' for " << stats.frames << " frames\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the program name, so the first element is the subcommand.
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::vector<skid::CommandEntry> commands = {
        {"play", "play", "the game (the default command)", play},
        skid::runSceneCommand(std::cout, std::cerr),
        skid::screenshotCommand(std::cout, std::cerr),
        skid::settingsCommand(std::cout, std::cerr),
        raceCommand(std::cout, std::cerr),
        tracksCommand(std::cout),
        carsCommand(std::cout),
    };
    return skid::runCommandLine(args, commands, registerGameTypes, std::cout, std::cerr);
}
