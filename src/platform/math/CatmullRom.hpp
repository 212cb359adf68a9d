#pragma once
// The centripetal Catmull-Rom segment from p1 to p2 (p0 and p3 are its neighbours), t in [0, 1]:
// the one smoothing rule of routes and the roads built along them. Centripetal knots never loop
// or cusp at sharp corners, and repeated points stay finite.
#include "platform/math/Vec3.hpp"

namespace skid {

// The knot values of one segment (the first is always 0). They depend only on the four points, so
// a curve queried many times keeps them and skips the square roots.
struct CatmullRomKnots {
    float t1 = 0, t2 = 0, t3 = 0;
};

CatmullRomKnots centripetalKnots(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);
Vec3 centripetalCatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, const CatmullRomKnots& knots, float t);
Vec3 centripetalCatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

}  // namespace skid
