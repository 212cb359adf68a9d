#include "race/track/TrackGenerator.hpp"

#include <cmath>
#include <string>

#include "ai/TriggerZones.hpp"
#include "platform/content/LoadErrors.hpp"
#include "race/track/TrackColliders.hpp"

void generateTrack(skid::Scene& scene, const nlohmann::json& params, skid::LoadErrors& errors) {
    std::optional<TrackDescription> description = parseTrackDescription(params, errors);
    if (!description)
        return;
    const TrackCenterline centerline(description->points);
    if (description->startLine >= centerline.length()) {
        errors.add(kTrackErrorObject, "params.startLine",
                   "beyond the route's length (" + std::to_string(static_cast<int>(centerline.length())) +
                       "); taken round the loop");
        description->startLine = std::fmod(description->startLine, centerline.length());
    }
    const TrackMeshes meshes = buildTrackMeshes(*description, centerline);
    addTrackColliders(buildTrackObjects(scene, *description, centerline, meshes, errors), meshes);
    addTriggerZones(scene, centerline, description->startLine);
}
