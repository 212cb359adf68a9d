/*
 * Holds the points of a line and registers the line with the scene's RenderSystem while it is
 * enabled; worldPositions() turns the points into world space when asked.
 */
#include "platform/render/LineStrip.hpp"

#include <algorithm>

#include "platform/engine/Scene.hpp"
#include "platform/render/Mat4.hpp"
#include "platform/render/RenderSystem.hpp"

namespace skid {

void LineStrip::describe(Fields& f) {
    f("positions", positions)("startColor", startColor)("endColor", endColor)("startWidth", startWidth)(
        "endWidth", endWidth)("useWorldSpace", useWorldSpace)("material", material)("sortingOrder",
                                                                                    sortingOrder);
}

void LineStrip::onEnabled() {
    scene().system<RenderSystem>().add(this);
}

void LineStrip::onDisabled() {
    // The system is looked up and checked, so disabling does nothing in a scene without one.
    if (auto* s = scene().findSystem<RenderSystem>())
        s->remove(this);
}

void LineStrip::setPositionCount(int count) {
    // A negative count becomes 0 first, as the cast would turn it into a huge size.
    positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineStrip::setPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount())
        positions[index] = p;
}

Vec3 LineStrip::position(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vec3{};
}

std::vector<Vec3> LineStrip::worldPositions() const {
    if (useWorldSpace)
        return positions;
    // The matrix is composed through the parents once and then reused for every point.
    const Mat4 world = Mat4::world(transform());
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions)
        out.push_back(world.transformPoint(p));
    return out;
}

}  // namespace skid
