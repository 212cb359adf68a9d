// The table of shared edges built from a mesh's index lists is Bullet's own table, bit for bit, on
// meshes that bend both ways, carry seams of repeated vertices, degenerate or doubled triangles and
// flipped windings; where the lists cannot give Bullet's table, Bullet builds it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/EdgeTableCheck.hpp"

namespace {

struct Lists {
    std::vector<float> xyz;
    std::vector<int> indices;

    int vertex(float x, float y, float z) {
        xyz.insert(xyz.end(), {x, y, z});
        return int(xyz.size() / 3) - 1;
    }
    void triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
};

struct GridOptions {
    std::function<float(float, float)> height = [](float, float) { return 0.0f; };
    int seamColumn = -1;      // this column's vertices again, for the quads to its right
    float seamOffset = 0;     // how far those copies sit from the originals along x
    bool flipSome = false;    // some triangles wound the other way round
    bool rotateSome = false;  // some triangles list their corners starting elsewhere
    float step = 0.7f;        // between grid lines
};

// A 6 x 5 grid of quads, two triangles each.
Lists grid(const GridOptions& o) {
    constexpr int kColumns = 7, kRows = 6;
    const float step = o.step;
    Lists m;
    std::vector<int> id(kColumns * kRows), copy(kColumns * kRows, -1);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const float x = c * step - 1.3f, z = r * step + 0.2f;
            id[r * kColumns + c] = m.vertex(x, o.height(x, z), z);
        }
    }
    if (o.seamColumn >= 0) {
        for (int r = 0; r < kRows; ++r) {
            const float x = o.seamColumn * step - 1.3f, z = r * step + 0.2f;
            copy[r * kColumns + o.seamColumn] = m.vertex(x + o.seamOffset, o.height(x, z), z);
        }
    }
    int n = 0;
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            auto at = [&](int rr, int cc) {
                const int i = rr * kColumns + cc;
                return cc == o.seamColumn && c == o.seamColumn ? copy[i] : id[i];
            };
            const int q[4] = {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)};
            for (int t = 0; t < 2; ++t, ++n) {
                int a = q[0], b = q[1 + t], d = q[2 + t];
                if (o.flipSome && n % 5 == 2)
                    std::swap(b, d);
                if (o.rotateSome && n % 3 == 1)
                    m.triangle(b, d, a);
                else
                    m.triangle(a, b, d);
            }
        }
    }
    return m;
}

// Pairs of triangles on a common edge along z, the second turned about it by angles from 10 to
// 350 degrees, each pair with both windings of its second triangle and the first listing its
// corners from each of the three.
Lists hinges() {
    Lists m;
    float x = 0;
    int pair = 0;
    for (int degrees = 10; degrees < 360; degrees += 20) {
        for (bool flip : {false, true}) {
            const float turn = float(degrees) * 3.14159265f / 180;
            const int e0 = m.vertex(x, 0, 0), e1 = m.vertex(x, 0, 1);
            const int corners[3] = {e0, e1, m.vertex(x + 1, 0, 0.4f)};
            const int from = pair++ % 3;
            m.triangle(corners[from], corners[(from + 1) % 3], corners[(from + 2) % 3]);
            const int tip = m.vertex(x + std::cos(turn), std::sin(turn), 0.6f);
            if (flip)
                m.triangle(e0, tip, e1);
            else
                m.triangle(e1, e0, tip);
            x += 3;
        }
    }
    return m;
}

struct Case {
    std::string name;
    Lists mesh;
    bool fromIndices;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    out.push_back({"flat grid", grid({}), true});
    GridOptions rolling;
    rolling.height = [](float x, float z) { return 0.4f * std::sin(1.7f * x) * std::cos(1.3f * z); };
    out.push_back({"rolling grid, bent up and down", grid(rolling), true});
    GridOptions mixed = rolling;
    mixed.flipSome = true;
    mixed.rotateSome = true;
    out.push_back({"rolling grid, mixed windings and corner orders", grid(mixed), true});
    GridOptions ridge;
    ridge.height = [](float x, float) { return 0.8f - 0.9f * std::fabs(x - 0.8f); };
    out.push_back({"fold over a ridge", grid(ridge), true});
    GridOptions valley;
    valley.height = [](float x, float) { return 1.1f * std::fabs(x - 0.1f); };
    out.push_back({"fold into a valley", grid(valley), true});
    out.push_back({"hinges folded from nearly flat to nearly shut, both ways", hinges(), true});
    GridOptions seam = mixed;
    seam.seamColumn = 3;
    out.push_back({"seam of repeated vertices", grid(seam), true});
    seam.step = 0.05f;
    out.push_back({"seam of repeated vertices, closely spaced", grid(seam), true});
    GridOptions nearSeam = seam;
    nearSeam.seamOffset = 3e-5f;
    out.push_back({"seam of vertices closer than the threshold, not equal", grid(nearSeam), false});

    Lists slivers = grid(rolling);
    slivers.triangle(8, 9, 9);  // a repeated corner
    const float* p8 = &slivers.xyz[3 * 8];
    const float* p9 = &slivers.xyz[3 * 9];
    const int mid = slivers.vertex((p8[0] + p9[0]) / 2, (p8[1] + p9[1]) / 2, (p8[2] + p9[2]) / 2);
    slivers.triangle(8, mid, 9);  // no area to speak of, along an inner edge
    const int a = slivers.vertex(5, 0, 5), b = slivers.vertex(6, 0, 5), c = slivers.vertex(5, 0, 6);
    slivers.triangle(a, b, c);
    slivers.triangle(b, c, a);  // a second copy, apart from the grid
    out.push_back({"degenerate triangles, and a doubled one on its own", std::move(slivers), true});

    Lists doubled = grid(rolling);
    doubled.triangle(16, 15, 8);  // a copy of a grid triangle, so three on each of its edges
    out.push_back({"doubled triangle in the grid", std::move(doubled), false});

    Lists fin = grid(ridge);
    const int top = fin.vertex(-0.6f, 2.0f, 0.55f);
    fin.triangle(8, 9, top);  // a third triangle on one of the grid's inner edges
    out.push_back({"edge shared by three triangles", std::move(fin), false});

    Lists lone;
    lone.triangle(lone.vertex(0, 0, 0), lone.vertex(1, 0, 0), lone.vertex(0, 0, 1));
    out.push_back({"one triangle", std::move(lone), true});
    return out;
}

TEST(MeshEdgesTest, TableFromTheIndexListsIsBulletsOwnBitForBit) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const skid::test::EdgeTableComparison r = skid::test::compareEdgeTables(c.mesh.xyz, c.mesh.indices);
        EXPECT_EQ(r.fromIndices, c.fromIndices);
        EXPECT_TRUE(r.same);
        if (c.mesh.indices.size() > 3) {
            EXPECT_GT(r.entries, 0) << "the fixture shares no edge, so it compares nothing";
        }
    }
}

TEST(MeshEdgesTest, AShapeThatHasATableKeepsIt) {
    Lists m = grid({});
    skid::test::MeshShapeUnderTest mesh(m.xyz, m.indices);
    btTriangleInfoMap first, second;
    skid::MeshEdges::generate(mesh.shape(), first);
    skid::MeshEdges::generate(mesh.shape(), second);
    EXPECT_EQ(mesh.shape().getTriangleInfoMap(), &first);
    EXPECT_GT(first.size(), 0);
    EXPECT_EQ(second.size(), 0);
}

}  // namespace
