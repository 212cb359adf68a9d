/*
 * Checks generated meshes by their counts, extents and facing. The solid shapes are compared with
 * a table, while roads, kerbs and walls are swept along a list of points that each carry a width
 * and a bank. A shared check of normals and triangle order runs on most of the results.
 */
#include "platform/render/MeshBuilder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace skid {
namespace {

// Every triangle faces the way its vertices' normals say (see Mesh::indices), and normals are unit.
void expectWellFormed(const Mesh& m) {
    // A failed assertion leaves only this function, and the calling test goes on.
    ASSERT_TRUE(m.valid());
    for (const Vec3& n : m.normals)
        ASSERT_NEAR(n.magnitude(), 1, 1e-4f);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const int a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const Vec3 face = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        const Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        // The cross product has to point against the normals. With normals up, the order (0,0,0),
        // (1,0,0), (0,0,1) gives (0,-1,0) and passes. A triangle without area gives 0 and fails.
        ASSERT_LT(dot(face, n), 0) << "triangle " << t / 3 << " faces inwards";
    }
}

TEST(MeshBuilderTest, PrimitivesHaveTheDocumentedCountsExtentsAndOutwardFaces) {
    struct Case {
        std::string name;
        Mesh mesh;
        std::size_t vertices, triangles;
        Vec3 size;
    };
    // Seams and hard edges repeat vertices. The sphere has 7 rows of 8 + 1 vertices, and 2 * 8 * 6
    // triangles less 16 at the poles make 80. Segment counts divisible by four let the round
    // shapes reach their full diameter along both x and z.
    const Case cases[] = {
        {"box", MeshBuilder::box({2, 1, 4}), 24, 12, {2, 1, 4}},
        {"cylinder", MeshBuilder::cylinder(0.5f, 2, 12), 4 * 13, 4 * 12, {1, 2, 1}},
        {"sphere", MeshBuilder::sphere(1, 8, 6), 7 * 9, 8 * 10, {2, 2, 2}},
        {"plane", MeshBuilder::plane(10, 6, 3), 16, 18, {10, 0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.vertexCount(), c.vertices);
        EXPECT_EQ(c.mesh.triangleCount(), c.triangles);
        const Vec3 size = c.mesh.bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f);
        EXPECT_NEAR(c.mesh.bounds().center().magnitude(), 0, 1e-3f);
        expectWellFormed(c.mesh);
    }
}

TEST(MeshBuilderTest, BoxNormalsPointAwayFromItsCentre) {
    const Mesh box = MeshBuilder::box({1, 2, 3});
    // The box is centred on the origin, so a vertex's position is also its direction from the
    // centre.
    for (std::size_t i = 0; i < box.vertexCount(); ++i)
        EXPECT_GT(dot(box.normals[i], box.positions[i]), 0);
}

std::vector<RibbonPoint> straight(int n, float width, float bank = 0) {
    std::vector<RibbonPoint> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({{0, 0, float(i) * 2}, width, bank});
    return pts;
}

TEST(MeshBuilderTest, RibbonSpansEachPointsWidthAcrossItsDirection) {
    std::vector<RibbonPoint> pts = straight(4, 6);
    pts[3].width = 4;
    const Mesh road = MeshBuilder::ribbon(pts);
    EXPECT_EQ(road.vertexCount(), 8u);
    EXPECT_EQ(road.triangleCount(), 6u);
    expectWellFormed(road);
    // Vertex pairs per point: left edge, then right edge.
    EXPECT_NEAR(road.positions[0].x, -3, 1e-4f);
    EXPECT_NEAR(road.positions[1].x, 3, 1e-4f);
    EXPECT_NEAR(distance(road.positions[6], road.positions[7]), 4, 1e-4f);
    for (const Vec3& n : road.normals)
        EXPECT_NEAR(n.y, 1, 1e-4f);
    // Texture coordinates run in world units: across the road, and along it.
    EXPECT_NEAR(road.uvs[2], 6, 1e-4f);
    EXPECT_NEAR(road.uvs[6 * 2 + 1], 6, 1e-4f);
}

TEST(MeshBuilderTest, PositiveBankRaisesTheRightEdgeAndTiltsTheNormal) {
    const Mesh road = MeshBuilder::ribbon(straight(3, 4, 10));
    expectWellFormed(road);
    const float rise = road.positions[1].y - road.positions[0].y;
    // The width is measured along the slope, so it stays 4 while the right edge rises by 4 *
    // sin(10 degrees) = 0.69.
    EXPECT_NEAR(rise, 4 * std::sin(10 * 3.14159265f / 180), 1e-3f);
    EXPECT_NEAR(distance(road.positions[0], road.positions[1]), 4, 1e-4f);
    EXPECT_LT(road.normals[0].x, -0.1f);
}

TEST(MeshBuilderTest, KerbStripSitsOnTheEdgeAndClosedLoopsShareTheirSeam) {
    std::vector<RibbonPoint> square = {{{0, 0, 0}, 4}, {{20, 0, 0}, 4}, {{20, 0, 20}, 4}, {{0, 0, 20}, 4}};
    RibbonOptions kerb;
    kerb.closed = true;
    kerb.anchor = 1;
    kerb.offset = 0.25f;
    kerb.stripWidth = 0.5f;
    kerb.lift = 0.01f;
    const Mesh m = MeshBuilder::ribbon(square, kerb);
    // Closing adds a fifth row at the first row's positions. It needs vertices of its own because
    // its along value is 80, four sides of 20, where the first row has 0.
    EXPECT_EQ(m.vertexCount(), 10u);
    EXPECT_EQ(m.triangleCount(), 8u);
    expectWellFormed(m);
    EXPECT_NEAR(distance(m.positions[0], m.positions[1]), 0.5f, 1e-4f);
    EXPECT_EQ(m.positions[0], m.positions[8]);
    EXPECT_NEAR(m.positions[0].y, 0.01f, 1e-5f);
    // The loop's last row closes at the full perimeter.
    EXPECT_NEAR(m.uvs[8 * 2 + 1], 80, 1e-3f);

    // A single point has no direction to sweep along, and the result is an empty mesh.
    EXPECT_TRUE(MeshBuilder::ribbon({{{0, 0, 0}, 4}}).empty());
}

TEST(MeshBuilderTest, WallStandsOnTheEdgeWithTwoSidesAndATop) {
    WallOptions o;
    o.height = 0.6f;
    o.thickness = 0.2f;
    o.anchor = -1;
    o.offset = -0.1f;
    const Mesh wall = MeshBuilder::wall(straight(5, 6), o);
    // Each of the three faces has its own two vertices per point: 5 * 6 = 30, and 4 spans * 3
    // faces * 2 = 24 triangles.
    EXPECT_EQ(wall.vertexCount(), 30u);
    EXPECT_EQ(wall.triangleCount(), 24u);
    expectWellFormed(wall);
    const Bounds b = wall.bounds();
    // The left edge is at -3 and the offset moves the wall's middle to -3.1, with half the
    // thickness on each side.
    EXPECT_NEAR(b.min.x, -3.2f, 1e-4f);
    EXPECT_NEAR(b.max.x, -3.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 0.6f, 1e-4f);
}

}  // namespace
}  // namespace skid
