#include "core/RaceOptions.hpp"

#include <charconv>
#include <set>

namespace {

// Common options that take a value, so their value is not taken for the command word.
const std::set<std::string> kValuedCommon = {"--data-dir",  "--assets-dir", "--seed",
                                             "--log-level", "--scene",      "--frames"};

bool isRaceCommand(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) == 0) {
            if (kValuedCommon.count(args[i]) && args[i].find('=') == std::string::npos)
                ++i;
            continue;
        }
        return args[i] == "race";
    }
    return false;
}

std::optional<long long> whole(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end)
        return std::nullopt;
    return v;
}

std::string readInt(const std::string& name, const std::string& value, long long lo, long long hi, int& out) {
    auto v = whole(value);
    if (!v || *v < lo || *v > hi)
        return name + " expects a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
               ", got '" + value + "'";
    out = static_cast<int>(*v);
    return {};
}

std::string readCars(const std::string& value, RaceChoices& choices) {
    std::size_t start = 0;
    int slot = 0;
    while (start <= value.size()) {
        const std::size_t comma = value.find(',', start);
        const std::string item =
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (slot >= RaceChoices::kSlots)
            return "--cars takes at most " + std::to_string(RaceChoices::kSlots) + " entries";
        auto v = whole(item);
        if (!v || *v < 0 || *v > 99)
            return "--cars expects catalogue indices like 0,1,2,3, got '" + value + "'";
        choices.cars[slot++] = static_cast<int>(*v);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return {};
}

}  // namespace

const char* RaceOptions::usage() {
    return "race --track NAME [--mode Arcade|TimeTrial] [--players 1|2] [--difficulty 0..2] [--cars i,j,k,l] "
           "[--laps N] [--headless] [--max-seconds S] [--json]";
}

std::string RaceOptions::take(std::vector<std::string>& args, RaceOptions& out) {
    if (!isRaceCommand(args))
        return {};
    const std::set<std::string> valued = {"--track", "--mode", "--players",    "--difficulty",
                                          "--cars",  "--laps", "--max-seconds"};
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool hasValue = false;
        if (const std::size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        if (name == "--json") {
            out.json = true;
            continue;
        }
        if (!valued.count(name)) {
            rest.push_back(args[i]);
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= args.size())
                return name + " needs a value";
            value = args[++i];
        }
        std::string problem;
        if (name == "--track") {
            out.track = value;
        } else if (name == "--mode") {
            if (value != "Arcade" && value != "TimeTrial")
                return "--mode expects Arcade or TimeTrial, got '" + value + "'";
            out.choices.mode = value;
        } else if (name == "--players") {
            problem = readInt(name, value, 1, 2, out.choices.players);
        } else if (name == "--difficulty") {
            problem = readInt(name, value, 0, 2, out.choices.difficulty);
        } else if (name == "--cars") {
            problem = readCars(value, out.choices);
        } else if (name == "--laps") {
            int laps = 0;
            problem = readInt(name, value, 1, 99, laps);
            out.laps = laps;
        } else if (name == "--max-seconds") {
            int seconds = 0;
            problem = readInt(name, value, 1, 86400, seconds);
            out.maxSeconds = seconds;
        }
        if (!problem.empty())
            return problem;
    }
    if (out.track.empty())
        return "race needs --track NAME (see skidline tracks)";
    args = std::move(rest);
    return {};
}
