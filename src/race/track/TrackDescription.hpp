#pragma once
// The compact route of a track as a scene file writes it (the "track" generator's params): ordered
// points with optional width, banking and height, and the few switches that shape what is built.
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Vec3.hpp"

namespace skid {
class LoadErrors;
}

struct TrackPoint {
    skid::Vec3 position;  // x and z from the file, y the height
    float width = 0;
    float bankDegrees = 0;  // positive raises the right-hand edge
};

struct TrackDescription {
    std::vector<TrackPoint> points;
    float width = 5;
    float wallHeight = 0.5f;
    float wallThickness = 0.25f;
    // The walls' colliders reach this high, above what is drawn: a car thrown by an explosion falls
    // back onto its own road instead of landing on the next stretch, where its route progress would
    // run ahead of it.
    float barrierHeight = 6;
    // Distance along the route from the first point to the start line.
    float startLine = 10;
    bool kerbs = true;
    // Checkpoints are at most this far apart (there are always at least 16).
    float checkpointSpacing = 12;
    // Grass reaches this far beyond the route's bounds.
    float groundMargin = 25;
};

// The object name load errors of the description carry.
inline constexpr const char* kTrackErrorObject = "generator:track";

// Reads the params; each bad value is one load error naming its field. Nothing to build (nullopt)
// only when too few usable points remain.
std::optional<TrackDescription> parseTrackDescription(const nlohmann::json& params, skid::LoadErrors& errors);
