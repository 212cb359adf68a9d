#pragma once
// A static triangle surface (road, walls, ground): index triples into `vertices`, in the object's
// space. Meshes never ride on a body. After editing the lists in place, call setMesh() again.
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.hpp"

namespace skid {

class MeshCollider final : public Collider {
    SKID_COMPONENT(MeshCollider)
  public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    // A thin shell over the triangles: car-sized boxes rest on it without jitter (0.04 made them
    // buzz) and it keeps the contact robust where Bullet's default of 0 is marginal.
    float margin = 0.01f;

    void describe(Fields& fields) override;
    ColliderShape shape() const override { return ColliderShape::Mesh; }

    void setMesh(std::vector<Vec3> newVertices, std::vector<int> newIndices);
    std::uint64_t revision() const { return revision_; }

  private:
    std::uint64_t revision_ = 0;
};

}  // namespace skid
