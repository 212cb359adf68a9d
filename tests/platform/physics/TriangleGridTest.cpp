// The grid that tells a short ray it passes nowhere near a mesh: never "clear" for a box that some
// triangle comes within reach of, "clear" for boxes well away from every triangle, and rays dropped
// beside a wall mesh still find the road or the wall exactly where they are.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/TriangleGrid.hpp"
#include "support/PhysicsTestScene.hpp"

namespace skid::test {
namespace {

constexpr float kReach = 0.05f;

// A slanted road strip and a wall along its edge turning through 30 degrees, from a few triangles,
// turned about y and shifted so that their corners and edges fall anywhere within the grid's cells.
struct Mesh {
    explicit Mesh(float turnDegrees = 0, float shift = 0) {
        const float c = std::cos(turnDegrees * 0.0174533f), s = std::sin(turnDegrees * 0.0174533f);
        for (std::size_t i = 0; i < vertices.size(); i += 3) {
            const float x = vertices[i], z = vertices[i + 2];
            vertices[i] = c * x + s * z + shift;
            vertices[i + 1] += 0.5f * shift;
            vertices[i + 2] = -s * x + c * z + 0.7f * shift;
        }
    }

    std::vector<float> vertices{0, 0, 0, 6, 0.5f, 0,    0, 0.2f, 4, 6, 0.7f, 4,      // road
                                0, 0, 4, 6, 0.5f, 7.5f, 0, 1,    4, 6, 1.5f, 7.5f};  // wall
    std::vector<int> indices{0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6};

    btVector3 corner(int t, int k) const {
        const int i = indices[3 * t + k];
        return {vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]};
    }
    btVector3 point(int t, float u, float v) const {
        return corner(t, 0) + (corner(t, 1) - corner(t, 0)) * u + (corner(t, 2) - corner(t, 0)) * v;
    }
};

// Small boxes, like a wheel's ray, around points all over the triangles: every box that some
// triangle point lies within reach of is near, whichever way it sits from the triangle.
TEST(TriangleGrid, NeverClearsABoxATriangleComesWithinReachOf) {
    for (int placing = 0; placing < 12; ++placing) {
        const Mesh mesh(float(placing) * 13.7f, float(placing) * 0.173f);
        const TriangleGrid grid(mesh.vertices, mesh.indices, kReach);
        for (int i = 0; i < 2000; ++i) {
            const float u = float(i % 17) / 16.0f, v = (1 - u) * float(i % 13) / 12.0f;
            const btVector3 onMesh = mesh.point(i % 4, u, v);
            const float a = 0.37f * float(i), b = 0.23f * float(i);
            const btVector3 away(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b));
            const btVector3 centre = onMesh + away * (0.9f * kReach * float(i % 11) / 10.0f);
            const btVector3 half(0.002f * float(i % 7), 0.05f * float(i % 5), 0.002f * float(i % 3));
            ASSERT_FALSE(grid.clearOf(centre - half, centre + half)) << placing << " " << i;
        }
    }
}

TEST(TriangleGrid, ClearsBoxesWellAwayFromEveryTriangle) {
    const Mesh mesh;
    const TriangleGrid grid(mesh.vertices, mesh.indices, kReach);
    for (int i = 0; i < 200; ++i) {
        // Above the road and wall, beyond the wall and beside the road.
        const btVector3 at[3] = {{0.03f * float(i), 3.0f + 0.01f * float(i), 0.02f * float(i)},
                                 {0.03f * float(i), 0.5f, 10.0f + 0.01f * float(i)},
                                 {-4.0f - 0.01f * float(i), 0.0f, 0.03f * float(i)}};
        for (const btVector3& low : at)
            EXPECT_TRUE(grid.clearOf(low, low + btVector3(0.1f, 0.6f, 0.1f))) << i;
    }
}

TEST(TriangleGrid, AnswersForBoxesBesideAndAcrossTheMesh) {
    const Mesh mesh;
    const TriangleGrid grid(mesh.vertices, mesh.indices, kReach);
    EXPECT_TRUE(grid.clearOf({2, 1.5f, 1}, {2.1f, 2.5f, 1.1f})) << "above the road, away from the wall";
    EXPECT_FALSE(grid.clearOf({2, 0.3f, 1}, {2.1f, 0.4f, 1.1f})) << "on the road";
    EXPECT_TRUE(grid.clearOf({50, 0, 50}, {51, 1, 51})) << "far outside the mesh";
    EXPECT_FALSE(grid.clearOf({-20, 5, -20}, {20, 6, 20})) << "a box over many cells is not looked at";
    EXPECT_FALSE(grid.clearOf({2, NAN, 1}, {2, 1, 1}));
    EXPECT_TRUE(TriangleGrid({}, {}, kReach).clearOf({0, 0, 0}, {1, 1, 1})) << "no triangles";
}

// Wheel-length rays onto a road mesh beside a wall mesh, straight down and slanting towards the
// wall: each finds the road, or the wall when it crosses it first, at the distance the geometry gives.
TEST(Raycast, ShortRaysBesideAWallMeshFindTheRoadOrTheWall) {
    PhysicsTestScene t;
    t.floorMesh("Road", 6, 12).object().setTag("Road");
    SceneObject& wall = t.object("Wall", {0, 0, 2});
    wall.setTag("Wall");
    wall.addComponent<MeshCollider>().setMesh({{-6, 0, 0}, {6, 0, 0}, {-6, 0.5f, 0}, {6, 0.5f, 0}},
                                              {0, 1, 2, 1, 3, 2});
    const float slope = std::sqrt(1.01f);  // length of the slanting direction (0, -0.1, 1)
    for (float z : {-3.0f, -0.5f, 1.0f, 1.9f, 1.97f, 1.99f, 2.03f, 2.2f, 3.5f}) {
        auto down = t.physics().raycast({0.3f, 0.6f, z}, {0, -1, 0}, 0.8f);
        ASSERT_TRUE(down) << z;
        EXPECT_EQ(down->tag, "Road") << z;
        EXPECT_NEAR(down->distance, 0.6f, 1e-4f) << z;
        auto slanted = t.physics().raycast({0.3f, 0.2f, z}, {0, -0.1f, 1}, 3);
        ASSERT_TRUE(slanted) << z;
        const bool throughWall = z > 0 && z < 2;
        EXPECT_EQ(slanted->tag, throughWall ? "Wall" : "Road") << z;
        EXPECT_NEAR(slanted->distance, throughWall ? (2 - z) * slope : 2 * slope, 1e-3f) << z;
    }
}

}  // namespace
}  // namespace skid::test
