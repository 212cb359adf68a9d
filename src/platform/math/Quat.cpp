/*
 * Builds, blends and applies rotations stored as quaternions in w, x, y, z order. Products apply
 * the right-hand factor first, and the code that composes rotations relies on that. A quaternion
 * and its negation are the same rotation, so the blends and angleBetween() have to allow for the
 * sign. Rotating a vector assumes unit length, which is why the blends and fromAxes() normalize
 * their results.
 */
#include "platform/math/Quat.hpp"

#include <cmath>

#include "platform/math/MathUtil.hpp"

namespace skid {
namespace {

float wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0)
        a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    return a >= 360.0f ? 0.0f : a;
}

// The rotation whose columns are the given orthonormal right, up and forward axes.
Quat fromAxes(Vec3 r, Vec3 u, Vec3 f) {
    // The branches choose a component that is large enough to divide by: s is four times that
    // component, so the divisor stays well away from zero. For identity axes the trace is 3, s is
    // 4 and w is 1.
    float trace = r.x + u.y + f.z;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {0.25f * s, (u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {(u.z - f.y) / s, 0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(f.x - r.z) / s, (u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(r.y - u.x) / s, (f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s};
    }
    return q.normalized();
}

Quat negated(Quat q) {
    return {-q.w, -q.x, -q.y, -q.z};
}

}  // namespace

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {std::cos(half), n.x * s, n.y * s, n.z * s};
}

Quat Quat::euler(Vec3 d) {
    // Roll about forward acts first, then pitch about right, then yaw about up; eulerAngles()
    // solves for this same order.
    return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) * angleAxis(d.z, Vec3::forward());
}

Quat Quat::lookRotation(Vec3 direction, Vec3 up) {
    Vec3 f = direction.normalized();
    if (f == Vec3::zero())
        return identity();
    Vec3 r = cross(up, f).normalized();
    if (r == Vec3::zero()) {
        // Looking along up: take the world's right as right, or its forward when looking along x.
        Vec3 hint = std::fabs(f.x) < 0.9f ? Vec3::right() : Vec3::forward();
        // Removing the part along f leaves a right axis perpendicular to it.
        r = (hint - f * dot(hint, f)).normalized();
    }
    // Up is rebuilt from the other two axes, so the given up need not be perpendicular to the
    // direction.
    return fromAxes(r, cross(f, r), f);
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float cosTheta = dot(a, b);
    // Flipping one sign picks the shorter of the two arcs.
    if (cosTheta < 0) {
        b = negated(b);
        cosTheta = -cosTheta;
    }
    // Nearly equal rotations: the sine below would vanish, and a straight blend is as good.
    if (cosTheta > 0.9995f)
        return nlerp(a, b, t);
    float theta = std::acos(cosTheta);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Quat{wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z}
        .normalized();
}

Quat Quat::nlerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    if (dot(a, b) < 0)
        b = negated(b);
    return Quat{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}
        .normalized();
}

float Quat::angleBetween(Quat a, Quat b) {
    // Rounding can push the dot product just past 1, where acos gives NaN.
    float d = std::fmin(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Vec3 Quat::forward() const {
    return *this * Vec3::forward();
}

Vec3 Quat::right() const {
    return *this * Vec3::right();
}

Vec3 Quat::up() const {
    return *this * Vec3::up();
}

Quat Quat::rotatedInOwnAxes(Vec3 degrees) const {
    return *this * euler(degrees);
}

Quat Quat::rotatedInWorldAxes(Vec3 degrees) const {
    return euler(degrees) * *this;
}

Vec3 Quat::eulerAngles() const {
    // Rotation matrix entries of yaw · pitch · roll, solved for the three angles. Pitch comes from
    // atan2 rather than asin, which loses a fiftieth of a degree next to straight up or down.
    float m12 = 2 * (y * z - w * x);
    float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    float sinPitch = std::fmax(-1.0f, std::fmin(1.0f, -m12));
    float pitch = std::atan2(sinPitch, std::sqrt(m10 * m10 + m11 * m11));
    float yaw, roll;
    if (std::fabs(sinPitch) < 0.99999f) {
        float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Within about a quarter degree of vertical, yaw and roll turn about nearly the same axis
        // and cannot be told apart, so yaw takes the whole turn.
        float m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
        yaw = std::atan2(-m20, m00);
        roll = 0;
    }
    return {wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat Quat::normalized() const {
    float n = std::sqrt(dot(*this, *this));
    if (n < 1e-12f)
        return identity();
    return {w / n, x / n, y / n, z / n};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Vec3 operator*(Quat q, Vec3 v) {
    // Gives the same result as q · v · q⁻¹ using two cross products, for a unit q only.
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

}  // namespace skid
