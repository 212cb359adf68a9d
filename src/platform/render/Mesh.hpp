#pragma once
// Triangle geometry in the game's frame: positions, unit normals, texture coordinates (two floats
// per vertex, in world units so patterns tile by size) and triangle indices. A data asset, so
// scene files and clone can refer to a mesh the track generator built in code.
#include <string_view>
#include <vector>

#include "platform/engine/Fields.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

struct Bounds {
    Vec3 min;
    Vec3 max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh : public DataAsset {
  public:
    static constexpr std::string_view kTypeName = "Mesh";
    std::string_view typeName() const override { return kTypeName; }
    void describe(Fields& fields) override;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<float> uvs;
    // Front faces wind counter-clockwise as the viewer sees them, which in this left-handed frame
    // makes cross(b - a, c - a) point into the surface.
    std::vector<int> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty() || positions.empty(); }
    // Indices out of range, or normals and uvs of the wrong length, make a mesh unusable.
    bool valid() const;
    Bounds bounds() const;

    // Adds `other`'s vertices and triangles after this mesh's own.
    void append(const Mesh& other);
};

}  // namespace skid
