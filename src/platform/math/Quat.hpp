#pragma once
// Rotations as unit quaternions. Euler angles are degrees, composed yaw(y) · pitch(x) · roll(z):
// positive yaw turns +z toward +x, positive pitch looks down. Read-back angles lie in [0, 360).
#include "platform/math/Vec3.hpp"

namespace skid {

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;

    static constexpr Quat identity() { return {1, 0, 0, 0}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    // Forward along direction, up as close to the given up as possible. A zero direction gives the
    // identity; a direction along world up turns straight up or down with no yaw or roll.
    static Quat lookRotation(Vec3 direction, Vec3 up = Vec3::up());
    // Spherical blend along the shorter arc; t is clamped to 0..1.
    static Quat slerp(Quat a, Quat b, float t);
    // Component blend along the shorter arc, then normalised; t is clamped to 0..1.
    static Quat nlerp(Quat a, Quat b, float t);
    // Angle in degrees of the rotation that takes a to b.
    static float angleBetween(Quat a, Quat b);

    Vec3 eulerAngles() const;
    Quat inverse() const { return {w, -x, -y, -z}; }
    Quat normalized() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    // Turns by Euler angles measured in this rotation's own axes, or in the world's axes.
    Quat rotatedInOwnAxes(Vec3 degrees) const;
    Quat rotatedInWorldAxes(Vec3 degrees) const;

    constexpr bool operator==(const Quat&) const = default;
};

Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
constexpr float dot(Quat a, Quat b) {
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace skid
