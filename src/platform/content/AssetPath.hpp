#pragma once
// Turns asset names written in scene files into paths that stay inside the assets folder: absolute
// paths and ".." are refused, so a scene file can never read outside the game's own assets.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace skid {

class AssetPath {
  public:
    // Empty if `relative` is usable below the assets folder, otherwise why not.
    static std::string problem(std::string_view relative);
    // The same for the name of a scene, prefab or data asset, which is a plain file name.
    static std::string nameProblem(std::string_view name);
    // root / relative, or nullopt when `relative` has a problem.
    static std::optional<std::filesystem::path> resolve(const std::filesystem::path& root,
                                                        std::string_view relative);
};

}  // namespace skid
