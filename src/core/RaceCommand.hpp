#pragma once
// `skidline race`: one race started as the menu would start it. The stored choices are written,
// the track scene runs headless until the human players have finished or the time is up, and the
// results are printed. Exit codes: 0 the race finished, 1 it could not run, 2 a usage error,
// kUnfinishedRace the time ran out first (the results so far are printed all the same).
#include <ostream>

#include "core/RaceOptions.hpp"
#include "platform/app/Commands.hpp"

inline constexpr int kUnfinishedRace = 3;

skid::CommandEntry raceCommand(std::ostream& out, std::ostream& err);
