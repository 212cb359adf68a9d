// On every shipped track, the road's and the barriers' tables of shared edges come from their index
// lists and are Bullet's own tables, bit for bit: the cars meet the same seams either way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ShippedAssets.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "support/EdgeTableCheck.hpp"

namespace {

TEST(TrackMeshEdgesTest, RoadAndBarrierTablesFromIndexListsAreBulletsOnShippedTracks) {
    ShippedAssets shipped;
    skid::AssetLibrary& assets = shipped.assets;
    ASSERT_TRUE(assets.loadBuildOrder().empty());
    int tracks = 0;
    for (const std::string& name : assets.buildOrder()) {
        if (name.rfind("Track_", 0) != 0)
            continue;
        ++tracks;
        skid::SceneLoadResult r = assets.loadScene(name);
        ASSERT_TRUE(r.scene) << name;
        int meshes = 0;
        for (const skid::MeshCollider* c : r.scene->findComponents<skid::MeshCollider>()) {
            SCOPED_TRACE(name + " " + c->object().name());
            // The collider builds its shape at the size of the scale's magnitude.
            const skid::Vec3 l = c->object().transform().lossyScale();
            const skid::Vec3 s{std::fabs(l.x), std::fabs(l.y), std::fabs(l.z)};
            std::vector<float> xyz;
            for (const skid::Vec3& v : c->vertices)
                xyz.insert(xyz.end(), {v.x * s.x, v.y * s.y, v.z * s.z});
            const skid::test::EdgeTableComparison t = skid::test::compareEdgeTables(xyz, c->indices);
            EXPECT_TRUE(t.fromIndices);
            EXPECT_TRUE(t.same);
            EXPECT_GT(t.entries, 100);
            ++meshes;
        }
        EXPECT_EQ(meshes, 2) << name << ": the road and the barriers";
    }
    EXPECT_EQ(tracks, 3);
}

}  // namespace
