#pragma once
// Everything a collider's Bullet shape is built from; a different signature means a rebuild.
// Floats compare bit for bit, so a NaN field is reported once rather than rebuilt every step.
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/physics/Collider.hpp"

namespace skid {

struct ShapeSignature {
    ColliderShape kind = ColliderShape::Box;
    bool trigger = false;
    // center (scaled) 0..2, scale 3..5, size or radius/height/direction 6..8, margin 9,
    // friction 10, restitution 11
    std::array<float, 12> values{};
    const void* meshData = nullptr;
    std::size_t meshVertices = 0;
    std::size_t meshIndices = 0;
    std::uint64_t meshRevision = 0;
    bool valid = false;

    bool operator==(const ShapeSignature& o) const {
        return valid == o.valid && kind == o.kind && trigger == o.trigger && meshData == o.meshData &&
               meshVertices == o.meshVertices && meshIndices == o.meshIndices &&
               meshRevision == o.meshRevision &&
               std::memcmp(values.data(), o.values.data(), sizeof(float) * values.size()) == 0;
    }
    Vec3 center() const { return {values[0], values[1], values[2]}; }
    float friction() const { return values[10]; }
    float restitution() const { return values[11]; }
};

}  // namespace skid
