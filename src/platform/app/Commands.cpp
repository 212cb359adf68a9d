#include "platform/app/Commands.hpp"

#include <cstdio>
#include <ostream>

#include "platform/app/AssetsLocation.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/engine/Log.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SceneScreenshot.hpp"
#include "platform/storage/DataDirectory.hpp"
#include "platform/storage/SettingsCommand.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace skid {

const std::vector<OptionEntry>& commonOptions() {
    static const std::vector<OptionEntry> options = {
        {"help", false, "show this text"},
        {"data-dir", true, "where the saved settings live (default $XDG_DATA_HOME/skidline)"},
        {"assets-dir", true, "the game's assets folder (default: the installed one, else the source tree's)"},
        {"seed", true, "seed of the game's random numbers (default 1)"},
        {"log-level", true, "debug, info, warning, error or off (default info)"},
        {"headless", false, "no window, no sound: fixed frame time, deterministic"},
    };
    return options;
}

bool launchOptionsFrom(const CommandLine& cl, LaunchOptions& out, std::ostream& err) {
    // The level first, so what the other options report is already filtered by it.
    if (auto level = cl.value("log-level")) {
        LogLevel parsed;
        if (!Log::parseLevel(*level, parsed)) {
            err << "--log-level expects debug, info, warning, error or off, got '" << *level << "'\n";
            return false;
        }
        Log::setLevel(parsed);
    }
    out.dataDir = cl.value("data-dir");
    out.assetsDir = cl.value("assets-dir").value_or(defaultAssetsDir().string());
    out.headless = cl.has("headless");
    std::string bad;
    if (auto seed = cl.integer("seed", &bad)) {
        out.seed = static_cast<std::uint64_t>(*seed);
    } else if (!bad.empty()) {
        err << bad << "\n";
        return false;
    }
    return true;
}

void printHelp(const std::vector<CommandEntry>& commands, std::ostream& out) {
    out << "Skidline: an arcade car-racing game.\n\nUsage: skidline [COMMAND] [OPTIONS]\n\nCommands:\n";
    for (const auto& c : commands) {
        out << "  " << c.usage << "\n      " << c.help << "\n";
        for (const auto& o : c.options)
            out << "      --" << o.name << (o.takesValue ? " VALUE" : "") << ": " << o.help << "\n";
    }
    out << "\nOptions:\n";
    for (const auto& o : commonOptions()) {
        out << "  --" << o.name << (o.takesValue ? " VALUE" : "") << "\n      " << o.help << "\n";
    }
}

int runCommandLine(const std::vector<std::string>& args, const std::vector<CommandEntry>& commands,
                   const GameApp::TypeRegistration& registerTypes, std::ostream& out, std::ostream& err) {
    // Every command's options are known while parsing, so a value is never taken for the command word;
    // afterwards each option must belong to the common ones or to the command given.
    std::vector<OptionEntry> known = commonOptions();
    for (const auto& c : commands) {
        for (const auto& o : c.options) {
            if (!findOption(known, o.name))
                known.push_back(o);
        }
    }
    CommandLine cl = CommandLine::parse(args, known);
    if (!cl.ok()) {
        err << "skidline: " << cl.error() << " (see skidline --help)\n";
        return 2;
    }
    if (cl.has("help") || cl.command() == "help") {
        printHelp(commands, out);
        return 0;
    }
    const CommandEntry* command = nullptr;
    for (const auto& c : commands) {
        if (c.name == cl.command())
            command = &c;
    }
    if (!command) {
        err << "skidline: unknown command '" << cl.command() << "' (see skidline --help)\n";
        return 2;
    }
    for (const std::string& name : cl.optionNames()) {
        if (!findOption(commonOptions(), name) && !findOption(command->options, name)) {
            err << "skidline: --" << name << " is not an option of '" << command->name
                << "' (see skidline --help)\n";
            return 2;
        }
    }
    LaunchOptions launch;
    if (!launchOptionsFrom(cl, launch, err))
        return 2;
    const bool windowAsked = !command->windowOption.empty() && cl.has(command->windowOption);
    launch.headless = launch.headless || (command->alwaysHeadless && !windowAsked);
    launch.offscreenAllowed = command->readsPixels;
    GameApp game(launch, registerTypes);
    if (command->needsGame && !game.start())
        return 1;
    return command->run(cl, game);
}

CommandEntry runSceneCommand(std::ostream& out) {
    return {"run",
            "run --scene NAME --frames N",
            "load one scene and run N frames headless; prints a summary",
            [&out](const CommandLine& cl, GameApp& game) {
                std::string bad;
                auto frames = cl.integer("frames", &bad);
                const auto scene = cl.value("scene");
                if (!scene || !bad.empty() || (frames && *frames < 0)) {
                    out << (bad.empty() ? "run needs --scene NAME and --frames N" : bad) << "\n";
                    return 2;
                }
                if (!game.loader().loadScene(*scene))
                    return 1;
                game.runFrame(0);  // the switch happens at the end of a frame
                if (!game.loader().activeScene())
                    return 1;
                RunStats stats = game.runHeadless(static_cast<std::uint64_t>(frames.value_or(60)));
                out << "scene " << *scene << ", frames " << stats.frames << ", fixed steps "
                    << stats.fixedSteps << ", objects " << game.loader().activeScene()->allObjects().size()
                    << "\n";
                return 0;
            },
            true,
            true,
            false,
            {{"scene", true, "the scene's name"}, {"frames", true, "how many frames (default 60)"}}};
}

CommandEntry screenshotCommand(std::ostream& out, std::ostream& err) {
    CommandEntry command{
        "screenshot", "screenshot --scene NAME [--frames N] [--size WxH] --out FILE.png",
        "render a scene for N frames (default 30) and write the last one as a PNG",
        [&out, &err](const CommandLine& cl, GameApp& game) {
            ScreenshotOptions shot;
            std::string bad;
            shot.frames = static_cast<int>(cl.integer("frames", &bad).value_or(30));
            const auto scene = cl.value("scene");
            const auto file = cl.value("out");
            const std::string size = cl.value("size").value_or("1280x720");
            if (std::sscanf(size.c_str(), "%dx%d", &shot.width, &shot.height) != 2 || shot.width <= 0 ||
                shot.height <= 0) {
                bad = "--size expects WxH, got '" + size + "'";
            }
            if (!scene || !file || !bad.empty()) {
                err << (bad.empty() ? "screenshot needs --scene NAME and --out FILE.png" : bad) << "\n";
                return 2;
            }
            if (game.isHeadless()) {
                err << "screenshot needs a GL context: run it with a display (for example under "
                       "xvfb-run) or where SDL's offscreen driver works\n";
                return 1;
            }
            if (!game.loader().loadScene(*scene))
                return 1;
            game.runFrame(0);
            Scene* running = game.loader().activeScene();
            shot.path = *file;
            if (!running || !renderSceneToPng(game.renderer(), *running, shot))
                return 1;
            out << "wrote " << *file << "\n";
            return 0;
        }};
    command.readsPixels = true;
    command.options = {{"scene", true, "the scene's name"},
                       {"frames", true, "frames to run before the picture (default 30)"},
                       {"size", true, "picture size WxH (default 1280x720)"},
                       {"out", true, "the PNG file to write"}};
    return command;
}

CommandEntry settingsCommand(std::ostream& out, std::ostream& err) {
    return {"settings", "settings list | get KEY | set KEY int|float|string VALUE | delete KEY | reset",
            "read and change the saved settings",
            [&out, &err](const CommandLine& cl, GameApp&) {
                auto store = DataDirectory::openSettingsStore(cl.value("data-dir"));
                return runSettingsCommand(*store, cl.positional(), out, err);
            },
            false};
}

}  // namespace skid
