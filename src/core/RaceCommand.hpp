#pragma once
// `skidline race`: one race started as the menu would start it. The stored choices are written,
// the track scene runs headless until the human players have finished or the time is up, and the
// results are printed.
#include <ostream>

#include "core/RaceOptions.hpp"
#include "platform/app/Commands.hpp"

skid::CommandEntry raceCommand(std::ostream& out, std::ostream& err);
