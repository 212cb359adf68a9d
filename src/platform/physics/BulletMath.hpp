#pragma once
// Conversions between the game's vectors and rotations and Bullet's. Both use the same axes and the
// standard product formulas, so nothing flips; only the component order of quaternions differs.
#include <LinearMath/btTransform.h>

#include "platform/math/Quat.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

inline btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(Vec3 position, Quat rotation) {
    return btTransform(toBt(rotation), toBt(position));
}
inline Vec3 toVec(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline Quat toQuat(const btQuaternion& q) {
    return {float(q.w()), float(q.x()), float(q.y()), float(q.z())};
}
inline bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace skid
