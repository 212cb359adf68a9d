#pragma once
// Merges static meshes into world-space batches, one per layer, material and area of the map, so
// a whole track is a handful of draw calls that cameras can still skip when out of view.
#include <memory>
#include <vector>

#include "platform/render/Mat4.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace skid {

struct StaticPiece {
    std::shared_ptr<const Mesh> mesh;
    Mat4 world;
    MaterialParams material;
    int layer = 0;
};

struct StaticBatch {
    std::shared_ptr<const Mesh> mesh;
    MaterialParams material;
    int layer = 0;
    Vec3 center;
    float radius = 0;
};

class StaticBatcher {
  public:
    // Side of the square cells pieces are grouped by (by the centre of each piece).
    static constexpr float kCellSize = 48;

    static std::vector<StaticBatch> build(const std::vector<StaticPiece>& pieces);
};

}  // namespace skid
