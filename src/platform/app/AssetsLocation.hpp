#pragma once
// Where the game's assets are when no --assets-dir is given: beside an installed executable
// (<prefix>/bin/skidline reads <prefix>/share/skidline/assets, wherever the prefix is), else the
// source tree the build came from, so a build runs in place.
#include <filesystem>

namespace skid {

std::filesystem::path defaultAssetsDir();

}  // namespace skid
