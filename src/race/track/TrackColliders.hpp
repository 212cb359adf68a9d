#pragma once
// The physics of a built track: triangle meshes for the road and the walls (as tall as their
// barriers), a box under the grass, and
// the trigger volumes of the start line and of the respawn zone under the world.
#include "race/track/TrackObjects.hpp"

// Friction of the surfaces, multiplied with the car's own (0.3).
inline constexpr float kRoadFriction = 0.8f;
inline constexpr float kWallFriction = 0.0f;

void addTrackColliders(const TrackBuild& build, const TrackMeshes& meshes);
