/*
 * Turns the argument words into one command run and an exit status. runCommandLine parses them
 * against the options of all commands together, answers help requests, checks that the options fit
 * the chosen command, then builds a GameApp and hands it to the command's run function. The
 * factories at the end build command entries whose run functions write to the caller's streams.
 * Mistakes in the arguments print a usage line and give 2, while a game or scene that cannot start
 * gives 1.
 */
#include "platform/app/Commands.hpp"

#include <algorithm>
#include <charconv>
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

int printUsageLine(std::ostream& err, std::string_view usage) {
    // The first word is the command's name: "run --scene NAME --frames N" gives "run". Without a
    // space find() returns npos and the whole text is taken. A leading '[' means the general
    // usage, which has no command to name.
    const std::string_view name = usage.substr(0, usage.find(' '));
    err << "Usage: skidline " << usage << " (see skidline "
        << (name.empty() || name[0] == '[' ? std::string() : std::string(name) + " ") << "--help)\n";
    return 2;
}

const std::vector<OptionEntry>& commonOptions() {
    // Built once and kept for the whole run, so pointers that findOption returns into it stay
    // valid.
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
    // value_or's argument is evaluated either way, so the default folder is looked up, and logged
    // at debug level, even when the option is given.
    out.assetsDir = cl.value("assets-dir").value_or(defaultAssetsDir().string());
    out.headless = cl.has("headless");
    std::string bad;
    // There are three outcomes: a number is stored, an absent option leaves `bad` empty and the
    // seed at its default, and a malformed one fills `bad`.
    if (auto seed = cl.unsignedInteger("seed", &bad)) {
        out.seed = *seed;
    } else if (!bad.empty()) {
        err << bad << "\n";
        return false;
    }
    return true;
}

namespace {

// printUsageLine relies on the opening bracket to recognise this text as having no command name.
constexpr const char* kGeneralUsage = "[COMMAND] [OPTIONS]";
// Each side of a screenshot. GL 3.3 drivers on desktops and Mesa's llvmpipe (16384) give render targets
// at least this big, and the picture's colour, depth and read-back stay under about 800 MB.
constexpr int kMaxPictureSide = 8192;

void printOption(const OptionEntry& o, const char* indent, std::ostream& out) {
    out << indent << "--" << o.name << (o.takesValue ? " VALUE" : "") << ": " << o.help << "\n";
}

void printCommandHelp(const CommandEntry& c, std::ostream& out) {
    out << "Usage: skidline " << c.usage << "\n\n" << c.help << "\n";
    if (!c.options.empty()) {
        out << "\nOptions:\n";
        for (const auto& o : c.options)
            printOption(o, "  ", out);
    }
    out << "\nCommon options:\n";
    for (const auto& o : commonOptions())
        printOption(o, "  ", out);
}

int usageLine(const CommandEntry* command, std::ostream& err) {
    return printUsageLine(err, command ? std::string_view(command->usage) : kGeneralUsage);
}

int usageError(const std::string& problem, const CommandEntry* command, std::ostream& err) {
    err << "skidline: " << problem << "\n";
    return usageLine(command, err);
}

// "WxH" in plain digits, each side from 1 to kMaxPictureSide.
bool parsePictureSize(std::string_view text, int& width, int& height) {
    const auto side = [](std::string_view digits, int& out) {
        // Checking for digits first refuses signs, since from_chars would accept "-5" for an int.
        // It also refuses an empty side, as in "x720".
        if (digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return ec == std::errc() && end == digits.data() + digits.size() && out >= 1 &&
               out <= kMaxPictureSide;
    };
    // Splits at the first 'x': "1280x720" gives 1280 and 720, while "12x34x56" fails because
    // "34x56" is not all digits. The width may already be written when the height fails, so the
    // outputs count only on true.
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

const CommandEntry* findCommand(const std::vector<CommandEntry>& commands, std::string_view name) {
    for (const auto& c : commands) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

}  // namespace

void printHelp(const std::vector<CommandEntry>& commands, std::ostream& out) {
    out << "Skidline: an arcade car-racing game.\n\nUsage: skidline " << kGeneralUsage << "\n\nCommands:\n";
    for (const auto& c : commands) {
        out << "  " << c.usage << "\n      " << c.help << "\n";
        for (const auto& o : c.options)
            printOption(o, "      ", out);
    }
    out << "\nOptions:\n";
    for (const auto& o : commonOptions()) {
        out << "  --" << o.name << (o.takesValue ? " VALUE" : "") << "\n      " << o.help << "\n";
    }
    out << "\nskidline COMMAND --help shows one command alone.\n";
}

// The order of the checks matters. Parse errors come first, then help, so help works without
// launching anything; an unknown command is refused before its options are looked at; and the
// GameApp is built only once the whole line has been accepted.
int runCommandLine(const std::vector<std::string>& args, const std::vector<CommandEntry>& commands,
                   const GameApp::TypeRegistration& registerTypes, std::ostream& out, std::ostream& err) {
    // Every command's options are known while parsing, so a value is never taken for the command word;
    // afterwards each option must belong to the common ones or to the command given.
    std::vector<OptionEntry> known = commonOptions();
    for (const auto& c : commands) {
        for (const auto& o : c.options) {
            // The first entry for a name wins, so commands that share an option name must agree on
            // whether it takes a value.
            if (!findOption(known, o.name))
                known.push_back(o);
        }
    }
    CommandLine cl = CommandLine::parse(args, known);
    const CommandEntry* command = findCommand(commands, cl.command());
    // The command's own usage line is shown only when its word was typed; otherwise the default
    // command would be blamed for a general mistake.
    if (!cl.ok())
        return usageError(cl.error(), cl.commandGiven() ? command : nullptr, err);
    // "skidline help race" is "skidline race --help".
    if (cl.command() == "help" && !cl.positional().empty()) {
        const CommandEntry* asked = findCommand(commands, cl.positional().front());
        if (!asked)
            return usageError("unknown command '" + cl.positional().front() + "'", nullptr, err);
        printCommandHelp(*asked, out);
        return 0;
    }
    // "skidline --help" lists everything even though the default command may exist, because no
    // command word was given. An unknown command with --help gets the same list and status 0.
    if (cl.command() == "help" || (cl.has("help") && (!cl.commandGiven() || !command))) {
        printHelp(commands, out);
        return 0;
    }
    if (!command)
        return usageError("unknown command '" + cl.command() + "'", nullptr, err);
    if (cl.has("help")) {
        printCommandHelp(*command, out);
        return 0;
    }
    // Catches options that belong to another command: "run --size 10x10" parses because screenshot
    // has --size, and is refused here.
    for (const std::string& name : cl.optionNames()) {
        if (!findOption(commonOptions(), name) && !findOption(command->options, name))
            return usageError("--" + name + " is not an option of '" + command->name + "'", command, err);
    }
    LaunchOptions launch;
    if (!launchOptionsFrom(cl, launch, err))
        return usageLine(command, err);
    // The window option only lifts the command's own headless default; an explicit --headless
    // still wins over it.
    const bool windowAsked = !command->windowOption.empty() && cl.has(command->windowOption);
    launch.headless = launch.headless || (command->alwaysHeadless && !windowAsked);
    launch.offscreenAllowed = command->readsPixels;
    launch.settingsInMemory = !command->usesSettings;
    GameApp game(launch, registerTypes);
    // Commands that do not need the game skip start(), so their run function receives a GameApp
    // that was never started.
    if (command->needsGame && !game.start())
        return 1;
    return command->run(cl, game);
}

// The returned entry keeps references to both streams, so they must outlive it.
CommandEntry runSceneCommand(std::ostream& out, std::ostream& err) {
    static constexpr const char* kRunUsage = "run --scene NAME --frames N";
    return {
        "run",
        kRunUsage,
        "load one scene and run N frames headless; prints a summary",
        [&out, &err](const CommandLine& cl, GameApp& game) {
            std::string bad;
            // An absent --frames leaves `bad` empty and falls back to 60 below; a malformed or
            // out-of-range one fills it and ends in the usage line.
            const auto frames = cl.integer("frames", 0, 1000000, &bad);
            const auto scene = cl.value("scene");
            if (!scene || !bad.empty()) {
                err << "skidline run: " << (bad.empty() ? "needs --scene NAME and --frames N" : bad) << "\n";
                return printUsageLine(err, kRunUsage);
            }
            if (!game.loader().loadScene(*scene))
                return 1;
            game.runFrame(0);  // the switch happens at the end of a frame
            // loadScene() accepting the name is not enough: the scene must also be active after
            // that frame, because the summary reads it.
            if (!game.loader().activeScene())
                return 1;
            // The lower bound of 0 checked above keeps this cast to unsigned from wrapping.
            RunStats stats = game.runHeadless(static_cast<std::uint64_t>(frames.value_or(60)));
            out << "scene " << *scene << ", frames " << stats.frames << ", fixed steps " << stats.fixedSteps
                << ", objects " << game.loader().activeScene()->allObjects().size() << "\n";
            return 0;
        },
        true,
        true,
        false,
        {{"scene", true, "the scene's name"}, {"frames", true, "how many frames (default 60)"}}};
}

// Works like the run command but needs real pixels, so it asks for an offscreen context and stops
// if the game is still headless. The streams are held by reference and must outlive the entry.
CommandEntry screenshotCommand(std::ostream& out, std::ostream& err) {
    static constexpr const char* kScreenshotUsage =
        "screenshot --scene NAME [--frames N] [--size WxH] --out FILE.png";
    CommandEntry command{
        "screenshot", kScreenshotUsage,
        "render a scene for N frames (default 30) and write the last one as a PNG",
        [&out, &err](const CommandLine& cl, GameApp& game) {
            ScreenshotOptions shot;
            std::string bad;
            // The upper limit of 100000 keeps the narrowing to int exact.
            shot.frames = static_cast<int>(cl.integer("frames", 1, 100000, &bad).value_or(30));
            const auto scene = cl.value("scene");
            const auto file = cl.value("out");
            const std::string size = cl.value("size").value_or("1280x720");
            // The default size goes through the same parser, which is what fills in width and
            // height. A bad size replaces any message about --frames, so one problem is reported
            // at a time.
            if (!parsePictureSize(size, shot.width, shot.height)) {
                bad = "--size expects WxH, each side a whole number from 1 to " +
                      std::to_string(kMaxPictureSide) + ", got '" + size + "'";
            }
            if (!scene || !file || !bad.empty()) {
                err << "skidline screenshot: "
                    << (bad.empty() ? "needs --scene NAME and --out FILE.png" : bad) << "\n";
                return printUsageLine(err, kScreenshotUsage);
            }
            // Checked before the scene is loaded, so a machine without a GL context gets this
            // explanation at once.
            if (game.isHeadless()) {
                err << "screenshot needs a GL context: run it with a display (for example under "
                       "xvfb-run) or where SDL's offscreen driver works\n";
                return 1;
            }
            if (!game.loader().loadScene(*scene))
                return 1;
            // One frame has to pass before the requested scene is active; the null check below
            // covers a switch that did not happen.
            game.runFrame(0);
            Scene* running = game.loader().activeScene();
            shot.path = *file;
            if (!running || !renderSceneToPng(game.renderer(), *running, shot))
                return 1;
            out << "wrote " << *file << "\n";
            return 0;
        }};
    // Set by name after the entry is built, so the fields not mentioned keep their defaults.
    command.readsPixels = true;
    command.options = {{"scene", true, "the scene's name"},
                       {"frames", true, "frames to run before the picture (default 30)"},
                       {"size", true, "picture size WxH (default 1280x720)"},
                       {"out", true, "the PNG file to write"}};
    return command;
}

// Opens the store itself from --data-dir and leaves the GameApp unused. The words after "settings"
// arrive as positional ones, so in "settings set KEY int -5" the -5 gets through as a value, not
// an option. The streams must outlive the entry here too.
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
