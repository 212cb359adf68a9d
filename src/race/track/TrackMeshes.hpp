#pragma once
// The static geometry of a track, in world space: road, its raised sides, walls, corner kerbs, the
// start line's paint and the grass, each one mesh so the whole track costs a handful of draw calls.
#include "platform/render/Mesh.hpp"
#include "race/track/TrackCenterline.hpp"

struct TrackMeshes {
    skid::Mesh road;
    skid::Mesh roadSides;
    skid::Mesh walls;
    skid::Mesh barriers;  // the walls' collision shape: the walls, at least barrierHeight high
    skid::Mesh kerbs;
    skid::Mesh startPaint;
    skid::Mesh ground;
    // Height of the grass; the lowest road point sits a little above it.
    float groundLevel = 0;
};

// Spacing of the mesh rows along the road.
inline constexpr float kTrackMeshStep = 1.0f;
// Corners turning faster than this (degrees per unit) get kerbs.
inline constexpr float kKerbTurnRate = 2.5f;

TrackMeshes buildTrackMeshes(const TrackDescription& description, const TrackCenterline& centerline);
