#pragma once
// The options of `skidline race`: which track, the choices the menu would store, and how long to
// run. They are taken out of the argument list before the shared command line reads the rest.
#include <optional>
#include <string>
#include <vector>

#include "frontend/RaceChoices.hpp"

struct RaceOptions {
    std::string track;
    RaceChoices choices;
    // --cars fills the slots from the first; the others keep the catalogue order.
    std::optional<int> laps;
    double maxSeconds = 900;
    bool json = false;

    // The options and their help, for --help.
    static const char* usage();

    // Removes the race options from `args` when the command word is "race" and reads them into
    // `out`. The empty text when all is well; otherwise what was wrong, for the user.
    static std::string take(std::vector<std::string>& args, RaceOptions& out);
};
