/*
 * Turns the command line of a race into a RaceOptions, holding numbers to their ranges. read goes
 * through the options in a fixed order and keeps the first problem as text; the later value checks
 * run only while that text is empty. The helpers answer in the same way, with empty text for
 * success. After a problem the options may be half filled, so the caller should not race with
 * them.
 */
#include "core/RaceOptions.hpp"

#include <charconv>

#include "platform/math/TextFormat.hpp"

namespace {

std::optional<long long> whole(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so the end must be reached too: "12x"
    // yields 12 but is refused. Empty text, a leading plus and a number too big for long long fail
    // through ec.
    if (ec != std::errc() || p != end)
        return std::nullopt;
    return v;
}

// Leaves `out` alone when the option is absent.
std::string readInt(const skid::CommandLine& cl, const char* name, long long lo, long long hi, int& out) {
    const std::optional<std::string> value = cl.value(name);
    if (!value)
        return {};
    auto v = whole(*value);
    // The range is tested on the long long, before the narrowing cast, so a huge number cannot
    // wrap round into the allowed range.
    if (!v || *v < lo || *v > hi)
        return "--" + std::string(name) + " expects a whole number from " + std::to_string(lo) + " to " +
               std::to_string(hi) + ", got '" + *value + "'";
    out = static_cast<int>(*v);
    return {};
}

std::string readCars(const std::string& value, RaceChoices& choices) {
    int slot = 0;
    for (const std::string& item : skid::split(value, ',')) {
        // Tested before the write, so one entry too many is refused instead of landing past the
        // last slot.
        if (slot >= RaceChoices::kSlots)
            return "--cars takes at most " + std::to_string(RaceChoices::kSlots) + " entries";
        auto v = whole(item);
        if (!v || *v < 0 || *v > 99)
            return "--cars expects catalogue indices like 0,1,2,3, got '" + value + "'";
        // Entries fill slots from the left: "5,2" sets the first two and leaves the others as they
        // were.
        choices.cars[slot++] = static_cast<int>(*v);
    }
    return {};
}

}  // namespace

const char* RaceOptions::usage() {
    return "race --track NAME [--mode Arcade|TimeTrial] [--players 1|2] [--difficulty 0..2] [--cars i,j,k,l] "
           "[--laps N] [--autopilot | --scripted-driver] [--headless] [--realtime] [--max-seconds S] "
           "[--json]";
}

const std::vector<skid::OptionEntry>& RaceOptions::commandOptions() {
    static const std::vector<skid::OptionEntry> known = {
        {"track", true, "the track scene (skidline tracks lists them)"},
        {"mode", true, "Arcade (default) or TimeTrial"},
        {"players", true, "human players, 1 (default) or 2"},
        {"difficulty", true, "CPU drivers: 0 Easy (default), 1 Medium, 2 Expert"},
        {"cars", true, "each slot's car, by index in its catalogue (default 0,1,2,3)"},
        {"laps", true, "laps of the race (default: the track's own)"},
        {"max-seconds", true, "stop after this much race time (default 900)"},
        {"json", false, "print the results as one JSON object"},
        {"autopilot", false, "the CPU driver drives the human slots too; run until every car finishes"},
        {"scripted-driver", false,
         "a scripted stand-in for a person drives the human slots: it steers at the route target at full "
         "throttle"},
        {"realtime", false, "run at real-time pace, in a window when there is a display and no --headless"},
    };
    return known;
}

std::string RaceOptions::read(const skid::CommandLine& cl, RaceOptions& out) {
    out.track = cl.value("track").value_or("");
    if (out.track.empty())
        return "race needs --track NAME (see skidline tracks)";
    if (auto mode = cl.value("mode")) {
        if (*mode != "Arcade" && *mode != "TimeTrial")
            return "--mode expects Arcade or TimeTrial, got '" + *mode + "'";
        out.choices.mode = *mode;
    }
    std::string problem = readInt(cl, "players", 1, 2, out.choices.players);
    if (problem.empty())
        problem = readInt(cl, "difficulty", 0, 2, out.choices.difficulty);
    if (problem.empty() && cl.value("cars"))
        problem = readCars(*cl.value("cars"), out.choices);
    // Without the option, laps stays empty, which leaves the track's own count in force. The local
    // is there because readInt fills a plain int.
    if (problem.empty() && cl.has("laps")) {
        int laps = 0;
        problem = readInt(cl, "laps", 1, 99, laps);
        out.laps = laps;
    }
    // The has test protects the default: without it the local 0 would replace the 900 seconds.
    if (problem.empty() && cl.has("max-seconds")) {
        int seconds = 0;
        problem = readInt(cl, "max-seconds", 1, 86400, seconds);
        out.maxSeconds = seconds;
    }
    out.json = cl.has("json");
    out.autopilot = cl.has("autopilot");
    out.scriptedDriver = cl.has("scripted-driver");
    // Checked only when nothing failed earlier, so the first message is not overwritten.
    if (problem.empty() && out.autopilot && out.scriptedDriver)
        problem = "--autopilot and --scripted-driver both drive the human slots; choose one";
    out.realtime = cl.has("realtime");
    return problem;
}
