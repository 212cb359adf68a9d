#pragma once
// Draws a mesh on its object: a primitive described by fields (shape and size), or a mesh asset
// (what the track generator builds in code), with a material and a tint. Static renderers are
// merged into a few batches, since llvmpipe pays for every draw call.
#include <memory>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace skid {

class MeshRenderer : public Component {
    SKID_COMPONENT(MeshRenderer)
  public:
    // "Box", "Cylinder", "Sphere" or "Plane" (any case); empty draws `mesh`.
    std::string shape;
    // Box: edges. Cylinder: x diameter, y height (along y). Sphere: x diameter. Plane: x by z.
    Vec3 size = Vec3::one();
    // Round shapes: steps round the circle. Plane: subdivisions per side.
    int segments = 16;
    // Where the primitive's centre sits on the object.
    Vec3 center;
    DataRef<Mesh> mesh;
    // Empty: plain white, lit.
    DataRef<Material> material;
    Color color = Color::white();
    // A soft dark patch under the mesh's footprint.
    bool castsBlobShadow = false;
    // Baked into a batch when enabled; move a static object only by disabling and enabling it.
    bool isStatic = false;

    void describe(Fields& fields) override;
    void onEnabled() override;
    void onDisabled() override;

    void setMesh(std::shared_ptr<Mesh> m);
    void setMaterial(std::shared_ptr<Material> m);
    // The mesh to draw, in the object's space; null when there is nothing valid to draw.
    std::shared_ptr<const Mesh> resolvedMesh() const;
    MaterialParams materialParams() const;

  private:
    struct ShapeKey {
        std::string shape;
        Vec3 size;
        int segments = 0;
        Vec3 center;
        bool operator==(const ShapeKey&) const = default;
    };
    mutable std::shared_ptr<Mesh> shapeMesh_;
    mutable ShapeKey shapeKey_;
    // Weak, so a new mesh at a freed one's address is checked afresh.
    mutable std::weak_ptr<const Mesh> checked_;
    mutable bool checkedValid_ = false;
    mutable bool warned_ = false;
};

}  // namespace skid
