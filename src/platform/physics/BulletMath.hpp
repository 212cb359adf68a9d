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
// The bounds, in the frame `toFrame` maps into, of the box [low, high] grown by `grow` all round.
inline void grownBoundsIn(const btTransform& toFrame, const btVector3& low, const btVector3& high,
                          btScalar grow, btVector3& frameLow, btVector3& frameHigh) {
    frameLow.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    frameHigh = -frameLow;
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 p = toFrame * btVector3((corner & 1) ? high.x() + grow : low.x() - grow,
                                                (corner & 2) ? high.y() + grow : low.y() - grow,
                                                (corner & 4) ? high.z() + grow : low.z() - grow);
        frameLow.setMin(p);
        frameHigh.setMax(p);
    }
}
inline bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace skid
