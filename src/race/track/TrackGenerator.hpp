#pragma once
// The "track" scene generator: expands a track scene's compact route description into the road,
// walls, grass and colliders and into the objects the race code finds by name and tag.
#include <nlohmann/json_fwd.hpp>

namespace skid {
class LoadErrors;
class Scene;
}  // namespace skid

inline constexpr const char* kTrackGeneratorName = "track";

void generateTrack(skid::Scene& scene, const nlohmann::json& params, skid::LoadErrors& errors);
