#pragma once
// Gives the sprite library the pictures the track table names and nobody drew: each is drawn once
// from the route in the track's scene file and kept by the library for the rest of the run.
#include <map>
#include <optional>
#include <string>

#include "race/track/TrackDescription.hpp"

namespace skid {
class EngineContext;
}

class TrackPictures {
  public:
    enum class Kind { Thumbnail, Background };

    explicit TrackPictures(skid::EngineContext& context) : context_(context) {}

    // Without a sprite library (a headless test), or when the library already has the sprite, nothing.
    // True when it drew the picture now.
    bool provide(const std::string& sceneName, const std::string& sprite, Kind kind);

    // The route of a track scene as its file describes it; nullopt (logged) when it has none.
    static std::optional<TrackDescription> readRoute(skid::EngineContext& context,
                                                     const std::string& sceneName);

  private:
    skid::EngineContext& context_;
    std::map<std::string, std::optional<TrackDescription>> routes_;
};
