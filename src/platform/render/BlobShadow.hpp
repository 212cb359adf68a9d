#pragma once
// A soft dark patch under an object (a car), lying in the object's own horizontal plane so it
// follows banking without a ground query. MeshRenderer.castsBlobShadow makes one from the mesh.
#include "platform/engine/Component.hpp"

namespace skid {

class BlobShadow : public Component {
    SKID_COMPONENT(BlobShadow)
  public:
    // Width (x) and length (z) in the object's local units.
    Vec2 size{0.7f, 1.2f};
    // The patch's centre in the object's local space; a little above the wheels' contact height.
    Vec3 offset{0, 0.02f, 0};
    float opacity = 0.55f;

    void describe(Fields& fields) override;
    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace skid
