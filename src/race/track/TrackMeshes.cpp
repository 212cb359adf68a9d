/*
 * Samples the centre line at a fixed step and turns the samples into separate meshes for the road
 * and what surrounds it. The grass level is worked out first, because the embankment sides reach
 * down to it and the ground plane is moved to it. Road, walls and barriers are all made from one
 * list of ribbon points, so they follow the same edges. Kerbs and start paint are open strips
 * lifted slightly so that they show above the road.
 */
#include "race/track/TrackMeshes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshBuilder.hpp"

using skid::Mesh;
using skid::MeshBuilder;
using skid::RibbonPoint;
using skid::Vec3;

namespace {

constexpr float kKerbWidth = 0.35f;
constexpr float kStartPaintDepth = 0.6f;
constexpr float kGroundBelowRoad = 0.03f;

RibbonPoint ribbonPoint(const CenterSample& s) {
    return {s.position, s.width, s.bankDegrees};
}

std::vector<RibbonPoint> ribbonPoints(const std::vector<CenterSample>& samples) {
    std::vector<RibbonPoint> out;
    out.reserve(samples.size());
    for (const CenterSample& s : samples)
        out.push_back(ribbonPoint(s));
    return out;
}

void addVertex(Mesh& m, Vec3 p, Vec3 n, float u, float v) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(u);
    m.uvs.push_back(v);
}

// A front face toward `outward`: cross(b - a, c - a) points into the surface (see Mesh::indices).
void addTriangle(Mesh& m, int a, int b, int c, Vec3 outward) {
    const Vec3 n = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // The cross product's length is twice the area, so this drops triangles whose corners coincide
    // or lie on one line; they have no facing to decide.
    if (n.sqrMagnitude() < 1e-12f)
        return;
    // Swapping two corners reverses the winding, so callers need not care in which order they pass
    // them.
    if (dot(n, outward) > 0)
        std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Vertical faces from each road edge down to the grass, so a raised stretch reads as an embankment.
Mesh sides(const std::vector<CenterSample>& samples, float groundLevel) {
    Mesh m;
    const int n = static_cast<int>(samples.size());
    for (float side : {-1.0f, 1.0f}) {
        // The second side's vertices follow the first's in the same mesh, so its indices count
        // from here.
        const int base = static_cast<int>(m.positions.size());
        // Row n repeats sample 0, so the last stretch closes the loop with the same index steps as
        // the others.
        for (int r = 0; r <= n; ++r) {
            const CenterSample& s = samples[r % n];
            const Vec3 top = s.across(side * s.width * 0.5f);
            // The road's tilt is left out of the normal, as these faces stay vertical on banked
            // stretches too.
            const Vec3 outward = Vec3{s.right.x, 0, s.right.z}.normalized() * side;
            const float v = r < n ? s.distance : s.distance + distance(samples[n - 1].position, s.position);
            addVertex(m, top, outward, 0, v);
            // The foot goes 0.05 under the grass so that no gap shows along the join.
            addVertex(m, {top.x, groundLevel - 0.05f, top.z}, outward, top.y - groundLevel, v);
        }
        for (int r = 0; r < n; ++r) {
            // Each row holds two vertices, top then foot, so i and i + 1 belong to row r and the
            // next two to row r + 1. On the first side, r = 2 uses vertices 4 to 7.
            const int i = base + r * 2;
            const Vec3 outward = m.normals[i];
            addTriangle(m, i, i + 1, i + 3, outward);
            addTriangle(m, i, i + 3, i + 2, outward);
        }
    }
    return m;
}

// Red and white strips along both edges of every stretch that turns hard enough.
Mesh kerbs(const std::vector<CenterSample>& samples, const TrackCenterline& centerline) {
    Mesh m;
    const int n = static_cast<int>(samples.size());
    std::vector<bool> hard(n);
    for (int i = 0; i < n; ++i)
        hard[i] = std::abs(centerline.turnRate(samples[i].distance)) > kKerbTurnRate;
    // Start the scan on a straight sample so no run is cut in two by the loop's seam.
    int start = 0;
    while (start < n && hard[start])
        ++start;
    // When every sample is hard there is no straight one to start from; the scan runs from sample
    // 0 and makes one run round the whole loop.
    if (start == n)
        start = 0;
    std::vector<RibbonPoint> run;
    auto flush = [&] {
        if (run.size() >= 2) {
            for (float side : {-1.0f, 1.0f}) {
                skid::RibbonOptions o;
                o.anchor = side;
                // Inward by half the kerb's width, -0.175 at the right edge and 0.175 at the left,
                // so the strip lies on the road.
                o.offset = -side * kKerbWidth * 0.5f;
                o.stripWidth = kKerbWidth;
                o.lift = 0.004f;
                m.append(MeshBuilder::ribbon(run, o));
            }
        }
        run.clear();
    };
    // The extra step k == n returns to the starting sample and closes a run still open there. With
    // hard samples 3 to 5, the run collects 2 to 6 and is flushed at 6.
    for (int k = 0; k <= n; ++k) {
        const int i = (start + k) % n;
        if (k < n && hard[i]) {
            // One sample of lead-in either side, so the kerb covers the whole bend.
            if (run.empty())
                run.push_back(ribbonPoint(samples[(i + n - 1) % n]));
            run.push_back(ribbonPoint(samples[i]));
        } else if (!run.empty()) {
            run.push_back(ribbonPoint(samples[i]));
            flush();
        }
    }
    return m;
}

// Three rows, from 0.3 before the line to 0.3 past it. The lift is larger than the kerbs' 0.004,
// so the paint lies above a kerb it crosses.
Mesh startPaint(const TrackCenterline& centerline, float startLine) {
    std::vector<RibbonPoint> pts;
    for (float d : {-kStartPaintDepth * 0.5f, 0.0f, kStartPaintDepth * 0.5f})
        pts.push_back(ribbonPoint(centerline.at(startLine + d)));
    skid::RibbonOptions o;
    o.lift = 0.006f;
    return MeshBuilder::ribbon(pts, o);
}

}  // namespace

TrackMeshes buildTrackMeshes(const TrackDescription& description, const TrackCenterline& centerline) {
    TrackMeshes out;
    const std::vector<CenterSample> samples = centerline.uniform(kTrackMeshStep);
    // Fewer than three samples enclose no area; the caller then gets empty meshes and a ground
    // level of 0.
    if (samples.size() < 3)
        return out;
    Vec3 lo, hi;
    centerline.bounds(lo, hi);
    // A banked corner takes its low edge below the centre line; the grass stays under both edges.
    float lowest = lo.y;
    for (const CenterSample& s : samples)
        lowest = std::min({lowest, s.across(-s.width * 0.5f).y, s.across(s.width * 0.5f).y});
    out.groundLevel = lowest - kGroundBelowRoad;

    skid::RibbonOptions roadOptions;
    roadOptions.closed = true;
    const std::vector<RibbonPoint> road = ribbonPoints(samples);
    out.road = MeshBuilder::ribbon(road, roadOptions);
    out.roadSides = sides(samples, out.groundLevel);

    for (float side : {-1.0f, 1.0f}) {
        skid::WallOptions w;
        w.closed = true;
        w.anchor = side;
        // Outward by half the thickness, opposite to the kerbs, so the wall stands beside the road
        // and not on it.
        w.offset = side * description.wallThickness * 0.5f;
        w.height = description.wallHeight;
        w.thickness = description.wallThickness;
        out.walls.append(MeshBuilder::wall(road, w));
        // The same options are used again with only the height changed. Taking the larger value
        // keeps the collider from ending below the drawn wall when barrierHeight is set lower than
        // wallHeight.
        w.height = std::max(description.wallHeight, description.barrierHeight);
        out.barriers.append(MeshBuilder::wall(road, w));
    }
    if (description.kerbs)
        out.kerbs = kerbs(samples, centerline);
    out.startPaint = startPaint(centerline, description.startLine);

    const float margin = description.groundMargin;
    // Bounds of -20 to 30 in x with a margin of 25 give a size of 100 and a shift of 5. The shift
    // to the middle of the bounds counts on a plane built around the origin.
    const float sizeX = hi.x - lo.x + 2 * margin, sizeZ = hi.z - lo.z + 2 * margin;
    out.ground = MeshBuilder::plane(sizeX, sizeZ, 8);
    const Vec3 shift{(lo.x + hi.x) * 0.5f, out.groundLevel, (lo.z + hi.z) * 0.5f};
    for (Vec3& p : out.ground.positions)
        p += shift;
    return out;
}
