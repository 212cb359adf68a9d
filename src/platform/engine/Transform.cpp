/*
 * Derives world placement from local values by climbing the parent chain on every call; nothing is
 * cached, so a moved parent shows at once in its children. Setters go the other way: they take a
 * world value, undo the parent's pose and store the local result, which is why relative moves read
 * the world value first and write it back.
 */
#include "platform/engine/Transform.hpp"

#include <cmath>

#include "platform/engine/SceneObject.hpp"

namespace skid {
namespace {

// An axis with a scale of about zero gives 0 instead of an infinite value, so its original
// coordinate cannot be recovered.
Vec3 divide(Vec3 a, Vec3 b) {
    auto safe = [](float x, float d) { return std::fabs(d) > 1e-12f ? x / d : 0.0f; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// Position, rotation and scale in one walk up the parent chain: asking for each separately at
// every level walks the chain again for each of them.
Transform::WorldPose Transform::worldPose() const {
    const Transform* p = parent();
    if (!p)
        return {localPosition_, localRotation_, localScale_};
    const WorldPose up = p->worldPose();
    // Scale, then turn, then shift: under an unrotated parent at (10, 0, 0) with scale 2, a local
    // (1, 0, 0) lands at (12, 0, 0).
    return {up.position + up.rotation * scale(up.scale, localPosition_), up.rotation * localRotation_,
            scale(up.scale, localScale_)};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p)
        return localPosition_;
    const WorldPose up = p->worldPose();
    return up.position + up.rotation * scale(up.scale, localPosition_);
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

// Scales multiply axis by axis and ignore rotation, so the skew of a turned child under an uneven
// scale is not represented.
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
    const WorldPose w = worldPose();
    return w.position + w.rotation * scale(w.scale, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const WorldPose w = worldPose();
    return divide(w.rotation.inverse() * (world - w.position), w.scale);
}

void Transform::translate(Vec3 delta, Space space) {
    // The delta is in world units: Self turns it by the rotation but applies no scale.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    setRotation(space == Space::Self ? rotation().rotatedInOwnAxes(eulerDegrees)
                                     : rotation().rotatedInWorldAxes(eulerDegrees));
}

void Transform::rotateAround(Vec3 axis, float degrees, Space space) {
    Quat q = Quat::angleAxis(degrees, axis);
    setRotation(space == Space::Self ? rotation() * q : q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    setRotation(Quat::lookRotation(target - position(), worldUp));
}

}  // namespace skid
