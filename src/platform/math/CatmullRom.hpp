#pragma once
// The centripetal Catmull-Rom segment from p1 to p2 (p0 and p3 are its neighbours), t in [0, 1]:
// the one smoothing rule of routes and the roads built along them. Centripetal knots never loop
// or cusp at sharp corners, and repeated points stay finite.
#include "platform/math/Vec3.hpp"

namespace skid {

Vec3 centripetalCatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

}  // namespace skid
