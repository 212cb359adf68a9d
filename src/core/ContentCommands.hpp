#pragma once
// `skidline tracks` and `skidline cars`: the shipped content, one track or car name first on each
// line, with the figures a player or a tester compares.
#include <ostream>

#include "platform/app/Commands.hpp"

skid::CommandSpec tracksCommand(std::ostream& out);
skid::CommandSpec carsCommand(std::ostream& out);
