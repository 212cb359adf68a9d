#pragma once
// `skidline tracks` and `skidline cars`: the shipped content, one track or car name first on each
// line, with the figures a player or a tester compares.
#include <ostream>

#include "platform/app/Commands.hpp"

skid::CommandEntry tracksCommand(std::ostream& out);
skid::CommandEntry carsCommand(std::ostream& out);
