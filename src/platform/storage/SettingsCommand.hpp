#pragma once
// `skidline settings list | get KEY | set KEY int|float|string VALUE | delete KEY | reset`: looking at and
// editing the settings store from the command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace skid {

class SettingsStore;

// `args` are the words after "settings". Exit codes: 0 done, 1 the key is absent, the change could not be
// kept, or the store is not the one on disk, 2 a usage error (usage text on `err`). `list` escapes control
// characters and backslashes so each entry stays on one line; `get` prints the value as stored.
int runSettingsCommand(SettingsStore& store, const std::vector<std::string>& args, std::ostream& out,
                       std::ostream& err);

}  // namespace skid
