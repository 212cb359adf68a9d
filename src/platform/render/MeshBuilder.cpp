/*
 * Generates meshes for simple solids and for bands that follow a path. Every shape adds vertices
 * through addVertex() and triangles through addTriangle(), which settles the winding from an
 * outward direction, so the shapes need not care about corner order. Ribbons and walls first turn
 * their points into frames(), one cross-section per row, and then join neighbouring rows with
 * quads. Texture coordinates are in world units throughout.
 */
#include "platform/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.hpp"
#include "platform/math/Quat.hpp"

namespace skid {
namespace {

// Grows all the vertex arrays together, which keeps them at the lengths Mesh::valid() asks for,
// and returns the new vertex's index.
int addVertex(Mesh& m, Vec3 p, Vec3 n, float u, float v) {
    m.positions.push_back(p);
    m.normals.push_back(n.normalized());
    m.uvs.push_back(u);
    m.uvs.push_back(v);
    return static_cast<int>(m.positions.size()) - 1;
}

// Orders the corners so the triangle's front faces `outward` (see Mesh::indices); degenerate
// triangles are dropped.
void addTriangle(Mesh& m, int a, int b, int c, Vec3 outward) {
    // The length of this cross product is twice the triangle's area, so the test below drops areas
    // under about 5e-8.
    const Vec3 n = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (n.sqrMagnitude() < 1e-14f)
        return;
    // Front faces need the cross product to point into the surface. Corners (0,0,0), (1,0,0),
    // (0,1,0) give (0,0,1); if outward is +z, b and c trade places.
    if (dot(n, outward) > 0)
        std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must go round the edge, in either direction, because the split runs along the diagonal
// from a to c.
void addQuad(Mesh& m, int a, int b, int c, int d, Vec3 outward) {
    addTriangle(m, a, b, c, outward);
    addTriangle(m, a, c, d, outward);
}

// A cross-section of the path: right and up include the bank, and distance is the length travelled
// from the first point.
struct Frame {
    Vec3 origin, right, up;
    float width = 0;
    float distance = 0;
};

// One frame per vertex row; a closed path gets its first point again at the end.
std::vector<Frame> frames(const std::vector<RibbonPoint>& input, bool closed) {
    std::vector<RibbonPoint> pts = input;
    // A closed path may repeat its first point at the end. Left in, the copy would be its own
    // neighbour's position and skew the tangents at the seam.
    if (closed && pts.size() > 2 && sqrDistance(pts.front().position, pts.back().position) < 1e-10f)
        pts.pop_back();
    const int n = static_cast<int>(pts.size());
    std::vector<Frame> out;
    // One point has no direction; callers turn the empty result into an empty mesh.
    if (n < 2)
        return out;
    Vec3 lastRight = Vec3::right();
    float travelled = 0;
    // A closed path of 4 points gets 5 rows. The last sits on the first but carries the full
    // length, so the pattern runs on through the closing segment instead of jumping back to 0.
    const int rows = closed ? n + 1 : n;
    for (int r = 0; r < rows; ++r) {
        const int i = r % n;
        // The direction runs from the previous point to the next, which smooths corners; at the
        // ends of an open path the point itself stands in for the missing neighbour.
        Vec3 tangent;
        if (closed)
            tangent = pts[(i + 1) % n].position - pts[(i + n - 1) % n].position;
        else
            tangent = pts[std::min(i + 1, n - 1)].position - pts[std::max(i - 1, 0)].position;
        tangent = tangent.normalized();
        Vec3 right = cross(Vec3::up(), tangent).normalized();
        // A vertical stretch has no sideways direction of its own, so the previous row's is kept.
        if (right == Vec3::zero())
            right = lastRight;
        // Stored before banking, so one point's bank does not carry over into later rows.
        lastRight = right;
        Vec3 up = cross(tangent, right).normalized();
        if (pts[i].bankDegrees != 0) {
            const Quat bank = Quat::angleAxis(pts[i].bankDegrees, tangent);
            right = bank * right;
            up = bank * up;
        }
        // On the closing row i is 0 and (r - 1) % n is the last point, which adds the closing
        // segment.
        if (r > 0)
            travelled += distance(pts[i].position, pts[(r - 1) % n].position);
        out.push_back({pts[i].position, right, up, pts[i].width, travelled});
    }
    return out;
}

// A strip of quads between two rails, one vertex pair per frame.
void strip(Mesh& m, const std::vector<Frame>& fr, float anchor, float across0, float up0, float across1,
           float up1, Vec3 (*normalOf)(const Frame&)) {
    const int base = static_cast<int>(m.positions.size());
    for (const Frame& f : fr) {
        // An anchor of 1 on a path 8 wide puts the strip 4 to the right of the centre line, -1
        // puts it 4 to the left and 0 leaves it in the middle.
        const float c = anchor * f.width * 0.5f;
        const Vec3 a = f.origin + f.right * (c + across0) + f.up * up0;
        const Vec3 b = f.origin + f.right * (c + across1) + f.up * up1;
        const float span = distance(a, b);
        addVertex(m, a, normalOf(f), 0, f.distance);
        addVertex(m, b, normalOf(f), span, f.distance);
    }
    for (int r = 0; r + 1 < static_cast<int>(fr.size()); ++r) {
        const int i = base + r * 2;
        // Vertices i and i + 1 belong to this row, i + 2 and i + 3 to the next; swapping the last
        // two walks round the quad.
        addQuad(m, i, i + 1, i + 3, i + 2, normalOf(fr[r]));
    }
}

}  // namespace

// Faces share no vertices, because each needs its own flat normal: 24 vertices and 12 triangles in
// all.
Mesh MeshBuilder::box(Vec3 size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    const float half[3] = {h.x, h.y, h.z};
    const float full[3] = {size.x, size.y, size.z};
    for (int axis = 0; axis < 3; ++axis) {
        const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 n = axes[axis] * sign;
            int idx[4];
            const float cu[4] = {-1, 1, 1, -1}, cv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                // cu and cv walk round the face's corners; n already carries the sign, so it
                // pushes the face out to the right side.
                const Vec3 p = n * half[axis] + axes[ua] * (cu[k] * half[ua]) + axes[va] * (cv[k] * half[va]);
                idx[k] = addVertex(m, p, n, (cu[k] + 1) * 0.5f * full[ua], (cv[k] + 1) * 0.5f * full[va]);
            }
            addQuad(m, idx[0], idx[1], idx[2], idx[3], n);
        }
    }
    return m;
}

Mesh MeshBuilder::cylinder(float radius, float height, int segments) {
    Mesh m;
    segments = std::max(3, segments);
    const float hy = height * 0.5f;
    const float circumference = 2 * kPi * radius;
    // The first column is repeated at the end, since the seam needs u = 0 on one side and the full
    // circumference on the other.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * s / segments;
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        addVertex(m, {n.x * radius, -hy, n.z * radius}, n, circumference * s / segments, 0);
        addVertex(m, {n.x * radius, hy, n.z * radius}, n, circumference * s / segments, height);
    }
    for (int s = 0; s < segments; ++s) {
        const int i = s * 2;
        // The two normals add up to the direction of the facet's middle; only its sign against the
        // winding matters, so it is not normalised.
        const Vec3 out = m.normals[i] + m.normals[i + 2];
        addQuad(m, i, i + 2, i + 3, i + 1, out);
    }
    for (float sign : {1.0f, -1.0f}) {
        const Vec3 n{0, sign, 0};
        // Caps get their own vertices, as the side's normals point outwards. Their uvs start from
        // the centre at (radius, radius), so they stay within 0 to the diameter.
        const int centre = addVertex(m, {0, sign * hy, 0}, n, radius, radius);
        const int rim = static_cast<int>(m.positions.size());
        for (int s = 0; s < segments; ++s) {
            const float a = 2 * kPi * s / segments;
            addVertex(m, {std::cos(a) * radius, sign * hy, std::sin(a) * radius}, n,
                      radius + std::cos(a) * radius, radius + std::sin(a) * radius);
        }
        for (int s = 0; s < segments; ++s)
            addTriangle(m, centre, rim + s, rim + (s + 1) % segments, n);
    }
    return m;
}

Mesh MeshBuilder::sphere(float radius, int segments, int rings) {
    Mesh m;
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    // Rows run from the top pole to the bottom one, each with a repeated seam column as in
    // cylinder().
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * r / rings;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * s / segments;
            const Vec3 n{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
            addVertex(m, n * radius, n, 2 * kPi * radius * s / segments,
                      kPi * radius * (1 - float(r) / rings));
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            const Vec3 out = m.normals[a] + m.normals[c];
            // At a pole one edge of the quad shrinks to a point, so each end ring keeps only one
            // triangle per segment. With 8 segments and 4 rings that makes 2 * 8 * 3 = 48
            // triangles.
            if (r > 0)
                addTriangle(m, a, b, c, out);
            if (r < rings - 1)
                addTriangle(m, a, c, d, out);
        }
    }
    return m;
}

Mesh MeshBuilder::plane(float width, float depth, int subdivisions) {
    Mesh m;
    const int n = std::max(1, subdivisions);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = float(i) / n, v = float(j) / n;
            // The plane is centred on the origin while its uvs count from one corner.
            addVertex(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vec3::up(), u * width, v * depth);
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i;
            // With n = 2 a row holds 3 vertices, so the first cell uses 0, 1, 4 and 3.
            addQuad(m, a, a + 1, a + n + 2, a + n + 1, Vec3::up());
        }
    }
    return m;
}

namespace {
// These three match strip()'s normalOf parameter, so that each face of a wall can choose its
// direction per row.
Vec3 upOf(const Frame& f) {
    return f.up;
}
Vec3 rightOf(const Frame& f) {
    return f.right;
}
Vec3 leftOf(const Frame& f) {
    return -f.right;
}
}  // namespace

Mesh MeshBuilder::ribbon(const std::vector<RibbonPoint>& points, const RibbonOptions& o) {
    Mesh m;
    const std::vector<Frame> fr = frames(points, o.closed);
    if (fr.empty())
        return m;
    const int base = static_cast<int>(m.positions.size());
    for (const Frame& f : fr) {
        // With width 10, anchor 1, offset -0.25 and stripWidth 0.5, c is 4.75 and the band covers
        // 4.5 to 5, just inside the right edge.
        const float c = o.anchor * f.width * 0.5f + o.offset;
        const float half = (o.stripWidth > 0 ? o.stripWidth : f.width) * 0.5f;
        // Lifting along the banked up keeps the band parallel to a tilted surface.
        const Vec3 lift = f.up * o.lift;
        addVertex(m, f.origin + f.right * (c - half) + lift, f.up, 0, f.distance);
        addVertex(m, f.origin + f.right * (c + half) + lift, f.up, half * 2, f.distance);
    }
    for (int r = 0; r + 1 < static_cast<int>(fr.size()); ++r) {
        const int i = base + r * 2;
        addQuad(m, i, i + 1, i + 3, i + 2, fr[r].up);
    }
    return m;
}

Mesh MeshBuilder::wall(const std::vector<RibbonPoint>& points, const WallOptions& o) {
    Mesh m;
    const std::vector<Frame> fr = frames(points, o.closed);
    if (fr.empty())
        return m;
    // strip() knows only the anchor, so the extra sideways offset is applied by moving the frame
    // origins.
    std::vector<Frame> shifted = fr;
    for (Frame& f : shifted)
        f.origin = f.origin + f.right * o.offset;
    const float t = o.thickness * 0.5f;
    // Left side, right side, then top; no underside or end faces are made. Height follows the
    // banked up, so the wall leans with the path. With zero thickness the top's triangles have no
    // area and addTriangle() drops them.
    strip(m, shifted, o.anchor, -t, 0, -t, o.height, leftOf);
    strip(m, shifted, o.anchor, t, 0, t, o.height, rightOf);
    strip(m, shifted, o.anchor, -t, o.height, t, o.height, upOf);
    return m;
}

}  // namespace skid
