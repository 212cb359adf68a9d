/*
 * Attaches physics shapes to the objects of a built track. The road and walls take their triangles
 * from the meshes, while the ground, start line and respawn zone get boxes sized from the build.
 * An object that is absent is passed over and the rest are still set up.
 */
#include "race/track/TrackColliders.hpp"

#include "platform/engine/SceneObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/MeshCollider.hpp"

namespace {

constexpr float kGroundThickness = 1.0f;
constexpr float kRespawnDepth = 4.0f;

// An empty mesh adds nothing, so the object stays without a collider.
void meshCollider(skid::SceneObject* object, const skid::Mesh& mesh, float friction) {
    if (!object || mesh.empty())
        return;
    auto& c = object->addComponent<skid::MeshCollider>();
    c.friction = friction;
    c.setMesh(mesh.positions, mesh.indices);
}

}  // namespace

void addTrackColliders(const TrackBuild& build, const TrackMeshes& meshes) {
    meshCollider(build.road, meshes.road, kRoadFriction);
    meshCollider(build.walls, meshes.barriers, kWallFriction);
    const skid::Bounds grass = meshes.ground.bounds();
    if (build.ground) {
        auto& box = build.ground->addComponent<skid::BoxCollider>();
        box.size = {build.groundSize.x, kGroundThickness, build.groundSize.z};
        // The centre sits half the thickness down, which puts the top face at groundLevel: level 0
        // gives a centre at -0.5.
        box.center = {grass.center().x, meshes.groundLevel - kGroundThickness * 0.5f, grass.center().z};
        box.friction = kRoadFriction;
    }
    if (build.startLine) {
        auto& line = build.startLine->addComponent<skid::BoxCollider>();
        line.isTrigger = true;
        line.size = build.startLineVolume;
        // Raised by half its height, the volume stands on the object's origin.
        line.center = {0, build.startLineVolume.y * 0.5f, 0};
    }
    if (build.respawnZone) {
        // Wider than the grass, so a car that leaves the world anywhere falls into it.
        auto& zone = build.respawnZone->addComponent<skid::BoxCollider>();
        zone.isTrigger = true;
        zone.size = {build.groundSize.x * 2, kRespawnDepth, build.groundSize.z * 2};
    }
}
