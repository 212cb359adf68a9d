#pragma once
// The pictures widgets name by sprite: added in code (made at start-up), or read once from
// "<directory>/<name>.png". Owned by the app, so pictures outlive scenes.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vec3.hpp"
#include "platform/render/Image.hpp"

namespace skid {

class SpriteLibrary {
  public:
    void setDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }
    void add(std::string name, Image image);
    // Lets go of a picture added in code; its texture goes once nothing draws it any more.
    void remove(std::string_view name);
    // True for a picture added in code, or read from its file by an earlier look-up.
    bool has(std::string_view name) const;

    // Null for a sprite that is neither added nor readable; the first failed look-up logs why.
    std::shared_ptr<const Image> find(std::string_view name) const;
    // The picture's width and height in pixels.
    std::optional<Vec2> size(std::string_view name) const;

  private:
    std::filesystem::path directory_;
    // A null entry remembers a sprite that could not be read, so it is not read again.
    mutable std::map<std::string, std::shared_ptr<const Image>, std::less<>> images_;
};

}  // namespace skid
