// Leaving out the narrowphase of a body and a mesh while the body is clear of the mesh's triangles
// changes nothing: a car thrown over the road into the wall ringing it and a crate dropped beside
// the wall move bit for bit as they do when every pair is passed to Bullet each step.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/physics/QuietPairDispatcher.hpp"
#include "platform/physics/WorldCore.hpp"
#include "support/PhysicsTestScene.hpp"

namespace skid::test {
namespace {

struct ThrowRecord {
    std::vector<float> placements;  // both bodies' positions and rotations, step by step
    float carFarthest = -1e9f;
    std::uint64_t skipped = 0;
};

ThrowRecord throwCarAtWall(bool skipping) {
    PhysicsTestScene t;
    t.physics().core().dispatcher().setSkipping(skipping);
    // A road with a hill in one far corner and a dip in another, ringed by a wall reaching below
    // it: each mesh's bounds hold the bodies wherever they go, as a track's do.
    MeshCollider& road = t.floorMesh("Road", 6, 12);
    std::vector<Vec3> ground = road.vertices;
    ground.back().y = 4;
    ground.front().y = -2;
    road.setMesh(std::move(ground), std::vector<int>(road.indices));
    std::vector<Vec3> ring;
    std::vector<int> faces;
    const Vec3 corners[5] = {{-3, -1, -3}, {3, -1, -3}, {3, -1, 3}, {-3, -1, 3}, {-3, -1, -3}};
    for (int side = 0; side < 4; ++side) {
        const int at = int(ring.size());
        const Vec3 a = corners[side], b = corners[side + 1];
        ring.insert(ring.end(), {a, b, a + Vec3{0, 5, 0}, b + Vec3{0, 5, 0}});
        faces.insert(faces.end(), {at, at + 1, at + 2, at + 1, at + 3, at + 2});
    }
    t.object("Wall").addComponent<MeshCollider>().setMesh(std::move(ring), std::move(faces));
    SceneObject& car = t.object("Car", {0.5f, 1.2f, 0.5f});
    auto& rb = car.addComponent<RigidBody>();
    rb.mass = 10;
    t.box(t.object("Body", {0, 0.16f, 0}, &car), {0.5f, 0.16f, 0.5f});
    for (Vec3 at :
         {Vec3{-0.2f, 0.14f, 0.4f}, {0.2f, 0.14f, 0.4f}, {-0.2f, 0.14f, -0.4f}, {0.2f, 0.14f, -0.4f}})
        t.object("Bumper", at, &car).addComponent<SphereCollider>().radius = 0.08f;
    RigidBody& crate = t.boxBody("Crate", {-2, 2.5f, 2.4f}, {0.4f, 0.4f, 0.4f});
    rb.setVelocity({0.3f, 0, 4});
    rb.setAngularVelocity({0, 1, 0});
    ThrowRecord run;
    for (int i = 0; i < 150; ++i) {
        t.step();
        for (const RigidBody* body : {&rb, &crate}) {
            const Vec3 p = body->transform().position();
            const Quat q = body->transform().rotation();
            run.placements.insert(run.placements.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        run.carFarthest = std::max(run.carFarthest, car.transform().position().z);
    }
    run.skipped = t.physics().core().dispatcher().skippedPasses();
    return run;
}

TEST(QuietPairs, SkippingThemMovesEveryBodyBitForBitAsBulletAlone) {
    const ThrowRecord bullet = throwCarAtWall(false);
    const ThrowRecord skipping = throwCarAtWall(true);
    EXPECT_EQ(bullet.skipped, 0u);
    EXPECT_GT(skipping.skipped, 40u) << "bodies in the air, and clear of the wall, are left out";
    ASSERT_EQ(skipping.placements.size(), bullet.placements.size());
    EXPECT_EQ(0, std::memcmp(skipping.placements.data(), bullet.placements.data(),
                             bullet.placements.size() * sizeof(float)));
    EXPECT_GT(bullet.carFarthest, 2.2f) << "the car reaches the wall";
    EXPECT_LT(bullet.carFarthest, 2.9f) << "and the wall stops it";
}

}  // namespace
}  // namespace skid::test
