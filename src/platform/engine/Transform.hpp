/*
 * Only local values are stored; world getters compute theirs through the owner's parent chain, and
 * world setters convert back to local ones. Since the parent is looked up through the owner,
 * reparenting changes what the same local values mean in the world.
 */
#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// world-space views of them. Positive yaw turns right; Euler angles read back in [0, 360).
#include "platform/math/Quat.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

class SceneObject;

// Self turns or moves along the object's own axes and World along the world's; neither means the
// parent's axes.
enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    // Lengths multiply when rotations are combined along the chain, so the value is brought to
    // unit length first; a quaternion of near-zero length becomes identity.
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    void setPositionAndRotation(Vec3 world, Quat rotation);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Directions are only rotated, so they keep their length and ignore position and scale, unlike
    // transformPoint().
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(Vec3 axis, float degrees, Space space = Space::Self);
    // Turns so that forward points at `target`, with `worldUp` as up.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

  private:
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    WorldPose worldPose() const;

    // Held by reference, so the owner must outlive this transform.
    SceneObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    // Starts at one because a zero scale would collapse the children onto this object's position.
    Vec3 localScale_ = Vec3::one();
};

}  // namespace skid
