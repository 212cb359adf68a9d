#pragma once
// The "track" scene generator: expands a track scene's compact route description into the road,
// walls, grass and colliders and into the objects the race code finds by name and tag.
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace skid {
class LoadErrors;
class Scene;
}  // namespace skid

inline constexpr const char* kTrackGeneratorName = "track";

void generateTrack(skid::Scene& scene, const nlohmann::json& params, skid::LoadErrors& errors);

// What a built track's scene reports of itself: its route's length and how many checkpoints it has.
struct TrackFigures {
    float routeLength = 0;
    int checkpoints = 0;
};

// The figures of the track the params describe, equal to those of its built scene, worked out from
// the route alone (no meshes, no objects) with the same load errors the generator reports. Nullopt
// when there is nothing to build.
std::optional<TrackFigures> measureTrack(const nlohmann::json& params, skid::LoadErrors& errors);
