/*
 * Builds and combines the renderer's matrices, starting from the identity that a default Mat4
 * holds. Vectors are columns, so in a product the right-hand factor acts first: a vertex goes
 * through world, then view, then projection. World matrices come from trs() chained through the
 * parents, and the projections expect the eye space that view() makes.
 */
#include "platform/render/Mat4.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.hpp"
#include "platform/math/MathUtil.hpp"

namespace skid {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    const Vec3 axes[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
    Mat4 r;
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    return r;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    // Scaling the rotation's columns equals rotation * scaling, so scale acts along the object's
    // own axes before it is turned and moved.
    for (int c = 0; c < 3; ++c) {
        const float k = c == 0 ? s.x : (c == 1 ? s.y : s.z);
        for (int row = 0; row < 3; ++row)
            r.at(row, c) *= k;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float n, float f) {
    // Dividing by 360 instead of 180 halves the angle as it becomes radians: 90 degrees gives
    // tan(45) and t = 1.
    const float t = 1.0f / std::tan(fovYDegrees * kPi / 360.0f);
    Mat4 r;
    // The identity's 1 at (3, 3) has to go, because w must be exactly -z, the eye depth that GL
    // divides by. With n = 1 and f = 3, z = -1 lands at -1 and z = -3 at 3 / 3 = 1.
    r.m.fill(0);
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    r.at(2, 2) = (f + n) / (n - f);
    r.at(2, 3) = 2 * f * n / (n - f);
    r.at(3, 2) = -1;
    return r;
}

Mat4 Mat4::orthographic(float halfHeight, float aspect, float n, float f) {
    Mat4 r;
    // With halfHeight 5 and aspect 2, x from -10 to 10 fills -1 to 1. The bottom row stays that of
    // the identity, so w is 1 and depth does not shrink anything.
    r.at(0, 0) = 1.0f / (halfHeight * aspect);
    r.at(1, 1) = 1.0f / halfHeight;
    r.at(2, 2) = -2.0f / (f - n);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

// Read from the right: move the camera to the origin, undo its rotation, then flip z.
Mat4 Mat4::view(Vec3 position, Quat rotation) {
    // The game looks along +z; GL's eye looks along -z.
    return scaling({1, 1, -1}) * Mat4::rotation(rotation.inverse()) * translation(-position);
}

Mat4 Mat4::world(const Transform& t) {
    const Mat4 local = trs(t.localPosition(), t.localRotation(), t.localScale());
    const Transform* parent = t.parent();
    // Recurses up to the root, so the cost grows with the depth of the hierarchy.
    return parent ? world(*parent) * local : local;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

// Takes w as 1 and skips the bottom row, so it suits world and view matrices but not a perspective
// one, which needs the divide by w.
Vec3 Mat4::transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, as directions have no place.
Vec3 Mat4::transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

std::array<float, 9> Mat4::normalMatrix() const {
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A nearly flat matrix has no usable inverse, so the plain 3x3 is returned, also column by
    // column. A uniform scale below about 0.0001 ends up here.
    if (std::fabs(det) < 1e-12f)
        return {a, d, g, b, e, h, c, f, i};
    const float k = 1.0f / det;
    // The inverse-transpose is the cofactor matrix over the determinant.
    const float c10 = -(b * i - c * h), c11 = a * i - c * g, c12 = -(a * h - b * g);
    const float c20 = b * f - c * e, c21 = -(a * f - c * d), c22 = a * e - b * d;
    // A scale of (2, 1, 1) gives a diagonal of (0.5, 1, 1). Results are not unit length, so
    // normals need normalising afterwards.
    return {A * k, c10 * k, c20 * k, B * k, c11 * k, c21 * k, C * k, c12 * k, c22 * k};
}

float Mat4::maxScale() const {
    float best = 0;
    for (int c = 0; c < 3; ++c) {
        // Each column is where a unit axis ends up, so its length is the stretch; a scale of (1,
        // -3, 2) gives 3.
        const float len2 = at(0, c) * at(0, c) + at(1, c) * at(1, c) + at(2, c) * at(2, c);
        best = std::max(best, len2);
    }
    return std::sqrt(best);
}

}  // namespace skid
