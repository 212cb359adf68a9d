#pragma once
// The executable's commands: the options every command shares, and the platform's own commands
// (settings, a headless run of one scene). Game commands plug in beside them in main.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/CommandLine.hpp"
#include "platform/app/GameApp.hpp"

namespace skid {

struct CommandEntry {
    std::string name;
    std::string usage;  // "run --scene NAME --frames N"
    std::string help;
    std::function<int(const CommandLine&, GameApp&)> run;
    bool needsGame = true;  // false: runs without opening the game's services (only the store)
    bool alwaysHeadless = false;
    bool readsPixels = false;            // may render into an invisible offscreen window
    std::vector<OptionEntry> options{};  // the command's own, besides the common ones
    // With alwaysHeadless: the command's option that asks for a window after all (unless --headless).
    std::string windowOption{};
    // False: the command reads no settings and writes none, so the store stays in memory (on a new
    // data folder, making the settings file is most of a short command's time).
    bool usesSettings = true;
};

const std::vector<OptionEntry>& commonOptions();
// Reads the common options into launch options; false with a message on `err` when malformed.
bool launchOptionsFrom(const CommandLine& cl, LaunchOptions& out, std::ostream& err);

// `skidline --help`: every command with its options, then the common options.
void printHelp(const std::vector<CommandEntry>& commands, std::ostream& out);
// "Usage: skidline USAGE (see skidline COMMAND --help)" for a mistake on the command line; returns 2, the
// exit code of a usage error.
int printUsageLine(std::ostream& err, std::string_view usage);
// Parses and runs one command. `skidline COMMAND --help` (or -h, or `skidline help COMMAND`) shows that
// command alone; mistakes exit 2 with the usage line of the command they concern.
int runCommandLine(const std::vector<std::string>& args, const std::vector<CommandEntry>& commands,
                   const GameApp::TypeRegistration& registerTypes, std::ostream& out, std::ostream& err);

// `run --scene NAME --frames N`: loads a scene and runs N headless frames, then prints one summary line.
CommandEntry runSceneCommand(std::ostream& out, std::ostream& err);
// `screenshot --scene NAME [--frames N] [--size WxH] --out FILE.png`: renders a scene to a picture.
CommandEntry screenshotCommand(std::ostream& out, std::ostream& err);
// `settings list | get KEY | set KEY TYPE VALUE | delete KEY | reset`.
CommandEntry settingsCommand(std::ostream& out, std::ostream& err);

}  // namespace skid
