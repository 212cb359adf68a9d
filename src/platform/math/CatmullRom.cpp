/*
 * Computes the curve by repeated linear blending: three blends between neighbouring points, two
 * between those results, then a final one. The knots space the parameter by the square root of
 * point distance, and the overload without knots computes them on each call.
 */
#include "platform/math/CatmullRom.hpp"

#include <algorithm>
#include <cmath>

namespace skid {
namespace {

// Never zero, so repeated points give finite weights.
float knotStep(Vec3 a, Vec3 b) {
    // Points 4 apart give a step of 2.
    return std::max(std::sqrt(distance(a, b)), 1e-4f);
}

}  // namespace

CatmullRomKnots centripetalKnots(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    CatmullRomKnots k;
    k.t1 = knotStep(p0, p1);
    k.t2 = k.t1 + knotStep(p1, p2);
    k.t3 = k.t2 + knotStep(p2, p3);
    return k;
}

Vec3 centripetalCatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, const CatmullRomKnots& knots, float t) {
    // Barry–Goldman pyramid over the centripetal knots.
    const float t0 = 0, t1 = knots.t1, t2 = knots.t2, t3 = knots.t3;
    // Maps t onto the middle span, so 0 gives p1 and 1 gives p2; t is not clamped.
    const float u = t1 + (t2 - t1) * t;
    const Vec3 a1 = p0 * ((t1 - u) / (t1 - t0)) + p1 * ((u - t0) / (t1 - t0));
    const Vec3 a2 = p1 * ((t2 - u) / (t2 - t1)) + p2 * ((u - t1) / (t2 - t1));
    const Vec3 a3 = p2 * ((t3 - u) / (t3 - t2)) + p3 * ((u - t2) / (t3 - t2));
    const Vec3 b1 = a1 * ((t2 - u) / (t2 - t0)) + a2 * ((u - t0) / (t2 - t0));
    const Vec3 b2 = a2 * ((t3 - u) / (t3 - t1)) + a3 * ((u - t1) / (t3 - t1));
    return b1 * ((t2 - u) / (t2 - t1)) + b2 * ((u - t1) / (t2 - t1));
}

Vec3 centripetalCatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    return centripetalCatmullRom(p0, p1, p2, p3, centripetalKnots(p0, p1, p2, p3), t);
}

}  // namespace skid
