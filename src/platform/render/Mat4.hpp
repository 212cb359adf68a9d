#pragma once
// 4x4 matrices for the renderer, column-major as GL reads them. World matrices keep the game's
// left-handed frame; only view() converts to GL's right-handed eye space by flipping z.
#include <array>

#include "platform/math/Quat.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

class Transform;

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    // Columns are the rotated axes, so it agrees with Quat * Vec3 whatever the handedness.
    static Mat4 rotation(Quat q);
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // GL clip space from a right-handed eye space looking down -z.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    static Mat4 orthographic(float halfHeight, float aspect, float nearClip, float farClip);
    // Eye space of a camera placed in the game's world.
    static Mat4 view(Vec3 position, Quat rotation);
    // The placement of a transform in the world, composed through its parents (keeps shear-free
    // non-uniform scale that lossyScale would lose).
    static Mat4 world(const Transform& transform);

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    // Inverse-transpose of the upper 3x3, column-major, for normals under non-uniform scale.
    std::array<float, 9> normalMatrix() const;
    // Largest axis stretch, for bounding spheres.
    float maxScale() const;
};

}  // namespace skid
