#pragma once
// The scene objects a track is made of: the geometry group, and the names and tags the race code
// looks up (checkpoints, start line, grid markers, route, route targets, respawn volume).
#include <string>
#include <vector>

#include "race/track/TrackMeshes.hpp"

namespace skid {
class LoadErrors;
class Scene;
class SceneObject;
}  // namespace skid

// The layer of the road surface; car colliders sit on their own layer so wheel rays skip them.
inline constexpr int kRoadLayer = 8;
inline constexpr int kCarLayer = 9;

// Where the route (and so each lap) begins: this far before the start line, so a car's lap count
// has gone up by the time it reaches the line's volume.
inline constexpr float kRouteStartBeforeLine = 2.0f;
// The grid's rows, behind the start line; slots 3 and 4 in front, 1 and 2 behind them.
inline constexpr float kGridFrontRow = 2.8f;
inline constexpr float kGridBackRow = 5.0f;
inline constexpr float kGridLane = 1.1f;
inline constexpr float kRoutePointSpacing = 2.5f;
inline constexpr int kMinCheckpoints = 16;

// The objects the physics pass gives colliders to.
struct TrackBuild {
    skid::SceneObject* road = nullptr;
    skid::SceneObject* walls = nullptr;
    skid::SceneObject* ground = nullptr;
    skid::SceneObject* respawnZone = nullptr;
    skid::SceneObject* startLine = nullptr;
    skid::Vec3 groundSize;       // x and z extent of the grass
    skid::Vec3 startLineVolume;  // size of the start line's box
};

// The grid marker of race slot `slot` (1 to 4); the race manager puts that slot's car on it.
std::string startMarkerName(int slot);

// A root object of that name already in the scene file is used (and keeps its components);
// otherwise a new one is made.
skid::SceneObject& trackRoot(skid::Scene& scene, const std::string& name);

// Where the route's points lie, in route order, and how many checkpoints the track has: what the
// objects are built from, and what the track listing reads without building them.
std::vector<skid::Vec3> routePointPositions(const TrackDescription& description,
                                            const TrackCenterline& centerline);
int checkpointCount(const TrackDescription& description, const TrackCenterline& centerline);

// The grid needs level, straight road: cars settle on their springs there before the countdown
// ends, and the start line's box lies square across it. One load error when it is not.
void checkGridIsFlat(const TrackCenterline& centerline, float startLine, skid::LoadErrors& errors);

TrackBuild buildTrackObjects(skid::Scene& scene, const TrackDescription& description,
                             const TrackCenterline& centerline, const TrackMeshes& meshes);
