#include "platform/engine/Transform.hpp"

#include <cmath>

#include "platform/engine/SceneObject.hpp"

namespace skid {
namespace {

Vec3 divide(Vec3 a, Vec3 b) {
    auto safe = [](float x, float d) { return std::fabs(d) > 1e-12f ? x / d : 0.0f; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

// Rotation whose forward is `dir` and whose up is as close to `up` as it can be.
Quat lookRotationOf(Vec3 dir, Vec3 up) {
    Vec3 f = dir.normalized();
    if (f == Vec3::zero())
        return Quat::identity();
    Vec3 r = cross(up, f).normalized();
    if (r == Vec3::zero())
        r = cross(Vec3::forward(), f).normalized();
    if (r == Vec3::zero())
        r = Vec3::right();
    Vec3 u = cross(f, r);
    // Quaternion from the orthonormal basis (r, u, f) as matrix columns.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
    }
    return q.normalized();
}

}  // namespace

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p)
        return localPosition_;
    return p->position() + p->rotation() * scale(p->lossyScale(), localPosition_);
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
}

void Transform::setPositionAndRotation(Vec3 world, Quat rotation) {
    setPosition(world);
    setRotation(rotation);
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * scale(lossyScale(), local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return divide(rotation().inverse() * (world - position()), lossyScale());
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Quat::euler(eulerDegrees);
    setRotation(space == Space::Self ? rotation() * q : q * rotation());
}

void Transform::rotateAround(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::angleAxis(degrees, axis);
    setRotation(space == Space::Self ? rotation() * q : q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    setRotation(lookRotationOf(target - position(), worldUp));
}

}  // namespace skid
