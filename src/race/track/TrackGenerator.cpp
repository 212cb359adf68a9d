/*
 * Turns a track's params into scene objects, or into just that track's figures. Both entry points
 * share one preparation: parse, lay the centre line, bring the start line onto the loop, check the
 * grid. That is why they report the same errors and agree on where the start line is. Generating
 * then builds the meshes, the objects from them, and the colliders and trigger zones last.
 */
#include "race/track/TrackGenerator.hpp"

#include <cmath>
#include <string>

#include "ai/TriggerZones.hpp"
#include "platform/content/LoadErrors.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "race/track/TrackColliders.hpp"

namespace {

struct PreparedTrack {
    TrackDescription description;
    TrackCenterline centerline;
};

// The description and its centre line, with every load error that needs no geometry.
std::optional<PreparedTrack> prepareTrack(const nlohmann::json& params, skid::LoadErrors& errors) {
    std::optional<TrackDescription> description = parseTrackDescription(params, errors);
    if (!description)
        return std::nullopt;
    PreparedTrack track{*description, TrackCenterline(description->points)};
    const float length = track.centerline.length();
    if (track.description.startLine >= length) {
        errors.add(kTrackErrorObject, "params.startLine",
                   "beyond the route's length (" + std::to_string(static_cast<int>(length)) +
                       "); taken round the loop");
        // Keeps what is left after whole laps: on a 100 unit loop a start line of 230 becomes 30.
        // This comes before the grid check, which samples the road around the final position.
        track.description.startLine = std::fmod(track.description.startLine, length);
    }
    checkGridIsFlat(track.centerline, track.description.startLine, errors);
    return track;
}

}  // namespace

void generateTrack(skid::Scene& scene, const nlohmann::json& params, skid::LoadErrors& errors) {
    const std::optional<PreparedTrack> track = prepareTrack(params, errors);
    if (!track)
        return;
    const TrackMeshes meshes = buildTrackMeshes(track->description, track->centerline);
    // The colliders go on objects that buildTrackObjects returns pointers to, so the objects come
    // first.
    addTrackColliders(buildTrackObjects(scene, track->description, track->centerline, meshes), meshes);
    addTriggerZones(scene, track->centerline, track->description.startLine);
}

std::optional<TrackFigures> measureTrack(const nlohmann::json& params, skid::LoadErrors& errors) {
    const std::optional<PreparedTrack> track = prepareTrack(params, errors);
    if (!track)
        return std::nullopt;
    // The scene's route is built from its point objects at these same positions.
    skid::RouteCircuit route;
    route.setPositions(routePointPositions(track->description, track->centerline));
    return TrackFigures{route.length(), checkpointCount(track->description, track->centerline)};
}
