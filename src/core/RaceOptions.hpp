#pragma once
// The options of `skidline race`: which track, the choices the menu would store, and how long to
// run.
#include <optional>
#include <string>
#include <vector>

#include "frontend/RaceChoices.hpp"
#include "platform/app/CommandLine.hpp"

struct RaceOptions {
    std::string track;
    // --cars fills the slots from the first; the others keep the catalogue order.
    RaceChoices choices;
    std::optional<int> laps;
    double maxSeconds = 900;
    bool json = false;
    // The CPU driver takes the human slots too, and the race runs until every car is in.
    bool autopilot = false;
    // A scripted stand-in for a person drives the human slots (steering at the route target).
    bool scriptedDriver = false;
    // Frames paced to the wall clock, in a window unless --headless, so a person can watch.
    bool realtime = false;

    static const char* usage();
    static const std::vector<skid::OptionEntry>& commandOptions();
    // The empty text when all is well; otherwise what was wrong, for the user.
    static std::string read(const skid::CommandLine& cl, RaceOptions& out);
};
