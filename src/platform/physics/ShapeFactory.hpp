#pragma once
// Reads a collider's fields into a signature and builds its Bullet shape from one. A collider whose
// fields describe no usable shape gets a log line and no shape, and then collides with nothing.
#include "platform/physics/ColliderEntry.hpp"

namespace skid {

class ShapeFactory {
  public:
    static ShapeSignature signatureOf(const Collider& collider, Vec3 lossyScale);
    // nullptr when the fields were unusable. The shape's user pointer is the entry.
    static std::unique_ptr<BuiltShape> build(ColliderEntry& entry, const ShapeSignature& signature);
    // Bullet's default margin, thinner for a thin box: the margin lies inside the box.
    static float boxMargin(Vec3 halfExtents);
    // A ray that passes farther than this from every triangle of a mesh cannot hit it: Bullet's
    // triangle test lets a hit lie outside an edge only by a ten-thousandth of the triangle's size.
    static constexpr float kTriangleReach = 0.05f;
};

}  // namespace skid
