/*
 * Makes the scene objects of a track and gives them the names and tags they are looked up by.
 * Grid, checkpoints and route are placed by asking the centre line for a sample at a distance
 * reckoned from the start line, so moving that line moves them together. Root objects come from
 * trackRoot, which lets a scene file supply its own. The route positions, checkpoint count and
 * grid check touch no scene, so they also serve callers that build nothing.
 */
#include "race/track/TrackObjects.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "ai/CarPathFollow.hpp"
#include "platform/content/LoadErrors.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/Quat.hpp"
#include "platform/math/TextFormat.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/route/RouteCircuit.hpp"

using skid::Color;
using skid::Quat;
using skid::SceneObject;
using skid::Vec3;

namespace {

std::string numbered(const char* prefix, int n, int digits) {
    return prefix + skid::wholeNumberText(n, digits);
}

std::shared_ptr<skid::Material> material(Color color, Color secondary, const char* texture, float scale) {
    auto m = std::make_shared<skid::Material>();
    m->color = color;
    m->secondaryColor = secondary;
    m->texture = texture;
    m->textureScale = scale;
    return m;
}

SceneObject& meshPiece(skid::Scene& scene, SceneObject& parent, const char* name, const skid::Mesh& mesh,
                       std::shared_ptr<skid::Material> mat) {
    SceneObject& o = scene.createObject(name, &parent);
    auto& r = o.addComponent<skid::MeshRenderer>();
    r.isStatic = true;
    // The renderer gets its own copy, so the object does not depend on the caller's TrackMeshes,
    // which generateTrack drops on returning.
    r.setMesh(std::make_shared<skid::Mesh>(mesh));
    r.setMaterial(std::move(mat));
    return o;
}

// This can be negative: a start line at 1 puts the route's start at -1. The result goes straight
// to the centre line, so its at() has to accept distances outside one lap.
float routeStart(const TrackDescription& d) {
    return d.startLine - kRouteStartBeforeLine;
}

void place(SceneObject& o, const CenterSample& s, Vec3 position) {
    o.transform().setPositionAndRotation(position, Quat::lookRotation(s.direction, s.up));
}

void buildGeometry(skid::Scene& scene, const TrackMeshes& meshes, TrackBuild& out) {
    SceneObject& root = trackRoot(scene, "Track_Geometry");
    out.road = &meshPiece(scene, root, "Road", meshes.road,
                          material({0.27f, 0.27f, 0.29f, 1}, {0.2f, 0.2f, 0.22f, 1}, "asphalt", 1));
    out.road->setLayer(kRoadLayer);
    meshPiece(scene, root, "Road_Sides", meshes.roadSides,
              material({0.45f, 0.36f, 0.26f, 1}, {0.38f, 0.3f, 0.22f, 1}, "asphalt", 0.5f));
    out.walls = &meshPiece(scene, root, "Walls", meshes.walls,
                           material({0.92f, 0.92f, 0.9f, 1}, {0.8f, 0.15f, 0.12f, 1}, "stripes", 0.5f));
    out.walls->setTag("Wall");
    // The kerb mesh is empty when kerbs are switched off or no bend is sharp enough; no object is
    // made then.
    if (!meshes.kerbs.empty())
        meshPiece(scene, root, "Kerbs", meshes.kerbs,
                  material({0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.1f, 0.1f, 1}, "stripes", 1));
    meshPiece(scene, root, "StartLine_Paint", meshes.startPaint,
              material({0.95f, 0.95f, 0.95f, 1}, {0.08f, 0.08f, 0.08f, 1}, "checker", 3));
    out.ground = &meshPiece(scene, root, "Ground", meshes.ground,
                            material({0.33f, 0.56f, 0.27f, 1}, {0.28f, 0.5f, 0.22f, 1}, "asphalt", 0.25f));
    const skid::Bounds b = meshes.ground.bounds();
    out.groundSize = b.size();
}

void buildGrid(skid::Scene& scene, const TrackCenterline& line, float startLine, TrackBuild& out) {
    const CenterSample s = line.at(startLine);
    SceneObject& start = trackRoot(scene, "StartLine_lapCounter");
    place(start, s, s.position);
    start.setTag("TriggerStart");
    out.startLine = &start;
    // One unit wider than the road at the line, so 6 across a 5 unit road.
    out.startLineVolume = {s.width + 1.0f, 1.5f, 0.5f};

    // Indexed by slot - 1, with odd slots to the left of the centre line. With the start line at
    // 10, slot 3 stands at distance 7.2, 1.1 to the left.
    const struct {
        float back, lateral;
    } grid[4] = {{kGridBackRow, -kGridLane},
                 {kGridBackRow, kGridLane},
                 {kGridFrontRow, -kGridLane},
                 {kGridFrontRow, kGridLane}};
    for (int slot = 1; slot <= 4; ++slot) {
        const CenterSample g = line.at(startLine - grid[slot - 1].back);
        SceneObject& marker = trackRoot(scene, startMarkerName(slot));
        // Unlike place(), this keeps the marker upright by the world's up and not the road's.
        marker.transform().setPositionAndRotation(g.across(grid[slot - 1].lateral),
                                                  Quat::lookRotation(g.direction, Vec3::up()));
    }
}

void buildCheckpoints(skid::Scene& scene, const TrackDescription& d, const TrackCenterline& line) {
    SceneObject& root = trackRoot(scene, "Checkpoints");
    const float length = line.length();
    const int count = checkpointCount(d, line);
    for (int i = 0; i < count; ++i) {
        // Checkpoint 0 stands on the start line and the others follow at equal steps. A 240 unit
        // loop with 20 of them has one each 12 units, the last 12 short of the line, so none is
        // doubled at the seam.
        const CenterSample s = line.at(d.startLine + length * static_cast<float>(i) / count);
        SceneObject& c = scene.createObject(numbered("Checkpoint_", i, 2), &root);
        c.setTag("Checkpoint");
        place(c, s, s.position);
    }
}

void buildRoute(skid::Scene& scene, const TrackDescription& d, const TrackCenterline& line) {
    SceneObject& path = trackRoot(scene, "Track_Path");
    auto* route = path.getComponent<skid::RouteCircuit>();
    if (!route)
        route = &path.addComponent<skid::RouteCircuit>();
    // A route component from the scene file keeps its other settings, but its points must go or
    // they would precede the generated ones.
    route->points.clear();
    const std::vector<Vec3> positions = routePointPositions(d, line);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        SceneObject& p = scene.createObject(numbered("Point_", static_cast<int>(i), 3), &path);
        p.transform().setPosition(positions[i]);
        route->points.push_back(skid::Ref<SceneObject>(&p));
    }
    // Route targets start where a follower at the route's beginning keeps them; each moves its own.
    const CenterSample t = line.at(routeStart(d) + CarPathFollow::kTargetLookAhead);
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "P" + std::to_string(n) + "_Target";
        SceneObject& target = trackRoot(scene, name);
        place(target, t, t.position);
        // A target taken from the scene file may already have this child, and a second one of the
        // same name would be made without the test.
        if (!target.findChild(name + "_Part2"))
            scene.createObject(name + "_Part2", &target);
    }
}

void buildRespawnZone(skid::Scene& scene, const TrackMeshes& meshes, TrackBuild& out) {
    SceneObject& zone = trackRoot(scene, "RespawnZone");
    zone.setTag("RespawnZone");
    const skid::Bounds b = meshes.ground.bounds();
    // Centred under the grass and 8 units below it, beneath the surfaces cars drive on.
    zone.transform().setPosition({b.center().x, meshes.groundLevel - 8, b.center().z});
    out.respawnZone = &zone;
}

}  // namespace

std::vector<Vec3> routePointPositions(const TrackDescription& d, const TrackCenterline& line) {
    const float length = line.length();
    // The spacing is stretched to fit a whole number of points: 101 units give 40 points 2.525
    // apart. A loop of 10 units gets the minimum of 8, 1.25 apart, where the division alone would
    // give 4.
    const int count = std::max(8, static_cast<int>(std::round(length / kRoutePointSpacing)));
    std::vector<Vec3> positions;
    positions.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        positions.push_back(line.at(routeStart(d) + length * static_cast<float>(i) / count).position);
    return positions;
}

// Rounding up keeps the gaps within checkpointSpacing: 250 units at 12 give 21 checkpoints about
// 11.9 apart. A 100 unit loop would need 9 and gets the minimum of 16. The spacing must be above
// zero.
int checkpointCount(const TrackDescription& d, const TrackCenterline& line) {
    return std::max(kMinCheckpoints, static_cast<int>(std::ceil(line.length() / d.checkpointSpacing)));
}

void checkGridIsFlat(const TrackCenterline& line, float startLine, skid::LoadErrors& errors) {
    const CenterSample atLine = line.at(startLine);
    // Probes each half unit from 1 ahead of the line to 6 behind it, which takes in both rows with
    // a unit to spare.
    for (float back = -1.0f; back <= kGridBackRow + 1.0f; back += 0.5f) {
        const CenterSample s = line.at(startLine - back);
        // Height and heading are compared with those at the line, bank and slope with zero. A dot
        // product of 0.9998 allows a turn of about 1.1 degrees.
        if (std::abs(s.position.y - atLine.position.y) > 0.05f || std::abs(s.bankDegrees) > 0.01f ||
            std::abs(s.direction.y) > 0.01f || dot(s.direction, atLine.direction) < 0.9998f) {
            // std::to_string gives 6.000000, of which the first three characters, 6.0, are kept.
            errors.add(kTrackErrorObject, "params.startLine",
                       "the start grid (" + std::to_string(kGridBackRow + 1).substr(0, 3) +
                           " units behind the line) must be on a level, straight, unbanked stretch");
            return;
        }
    }
}

std::string startMarkerName(int slot) {
    return numbered("Start_Position_", slot, 2);
}

SceneObject& trackRoot(skid::Scene& scene, const std::string& name) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        // Only roots are searched, so a child of that name is not found; among roots sharing a
        // name the first is taken.
        if (scene.root(i).name() == name)
            return scene.root(i);
    }
    return scene.createObject(name);
}

// Geometry, grid and respawn zone between them set every pointer in the result, so the collider
// pass can rely on all five. Checkpoints and route add nothing to it.
TrackBuild buildTrackObjects(skid::Scene& scene, const TrackDescription& d, const TrackCenterline& line,
                             const TrackMeshes& meshes) {
    TrackBuild out;
    buildGeometry(scene, meshes, out);
    buildGrid(scene, line, d.startLine, out);
    buildCheckpoints(scene, d, line);
    buildRoute(scene, d, line);
    buildRespawnZone(scene, meshes, out);
    return out;
}
