#pragma once
// A line through a list of points with widths and colours blended from start to end, drawn as a
// band facing each camera that sees its layer: the minimap's route and car markers.
#include <memory>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/Material.hpp"

namespace skid {

class LineStrip : public Component {
    SKID_COMPONENT(LineStrip)
  public:
    std::vector<Vec3> positions;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // World units.
    float startWidth = 1;
    float endWidth = 1;
    // False: positions are in the object's own space and move with it.
    bool useWorldSpace = true;
    // Multiplies the line's colours; lines are never lit.
    DataRef<Material> material;
    // Lines blend over each other: a higher order draws later, on top; equal orders keep the order
    // the lines came live in.
    int sortingOrder = 0;

    void describe(Fields& fields) override;
    void onEnabled() override;
    void onDisabled() override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Growing keeps the existing points and adds points at the origin.
    void setPositionCount(int count);
    // Out of range: ignored (reads give the origin).
    void setPosition(int index, Vec3 position);
    Vec3 position(int index) const;
    void setMaterial(std::shared_ptr<Material> m) { material = DataRef<Material>(std::move(m)); }
    // The points in world space.
    std::vector<Vec3> worldPositions() const;
};

}  // namespace skid
