#pragma once
// Meshes made in code, so cars and tracks need no model files: primitives centred on the origin,
// and strips along a polyline (roads, kerbs, walls) with per-point width and banking.
#include <vector>

#include "platform/render/Mesh.hpp"

namespace skid {

struct RibbonPoint {
    Vec3 position;
    float width = 4;
    // Roll about the direction of travel, in degrees; positive raises the right-hand edge.
    float bankDegrees = 0;
};

struct RibbonOptions {
    bool closed = false;
    // Where the strip's centre sits across the path: a fraction of the point's half width
    // (-1 left edge, 0 centre, 1 right edge) plus a fixed offset in world units (positive right).
    float anchor = 0;
    float offset = 0;
    // A fixed strip width (kerbs); 0 uses each point's width (the road itself).
    float stripWidth = 0;
    // Raised along the banked up direction, so a kerb does not fight the road for depth.
    float lift = 0;
};

struct WallOptions {
    bool closed = false;
    float anchor = 1;
    float offset = 0;
    float height = 0.5f;
    float thickness = 0.2f;
};

class MeshBuilder {
  public:
    // 24 vertices (flat faces), 12 triangles.
    static Mesh box(Vec3 size);
    // Along y; 4(s+1) vertices, 4s triangles.
    static Mesh cylinder(float radius, float height, int segments = 16);
    // Latitude-longitude sphere; (rings+1)(segments+1) vertices, segments(2 rings - 2) triangles.
    static Mesh sphere(float radius, int segments = 16, int rings = 10);
    // Facing up, in the xz plane; (n+1)^2 vertices, 2n^2 triangles.
    static Mesh plane(float width, float depth, int subdivisions = 1);
    // A flat strip, facing the banked up direction. Open: 2n vertices, 2(n-1) triangles; closed:
    // 2(n+1) vertices (the seam repeats for texture coordinates), 2n triangles. Fewer than two
    // points give an empty mesh.
    static Mesh ribbon(const std::vector<RibbonPoint>& points, const RibbonOptions& options = {});
    // Two sides and a top along the path, perpendicular to the banked road surface.
    static Mesh wall(const std::vector<RibbonPoint>& points, const WallOptions& options = {});
};

}  // namespace skid
