/*
 * Works out canvas rectangles from the top down: the canvas is the parent of the root, and each
 * placement is the parent for the level below. A placement carries both the rectangle and the
 * accumulated scale, because children need the two separately. A single query rebuilds the chain
 * from the root, and movePivotTo solves the position step of place backwards.
 */
#include "platform/ui/UiLayout.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/ui/CanvasMapping.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace skid {
namespace {

// A negative scale gives a negative size; the same area is then described from its lower corner,
// so x 100 with width -40 becomes x 60 with width 40.
Rect normalised(float x0, float y0, float w, float h) {
    const float x1 = x0 + w, y1 = y0 + h;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(w), std::abs(h)};
}

const UiRect* rectOf(const SceneObject& object) {
    const UiRect* r = object.getComponent<UiRect>();
    return r && r->enabled() ? r : nullptr;
}

// The canvas point the pivot is measured from, before the local position is added.
Vec2 anchorPoint(const UiRect* r, const Placement& parent) {
    const Vec2 a = r ? r->anchor : Vec2{0, 0};
    return {parent.rect.x + a.x * parent.rect.width, parent.rect.y + a.y * parent.rect.height};
}

Placement rootPlacement(const SceneObject& object) {
    const Scene* scene = object.scene();
    const UiSystem* ui = scene ? scene->findSystem<UiSystem>() : nullptr;
    return ui ? UiLayout::canvas(ui->mapping().visibleArea()) : UiLayout::canvas();
}

}  // namespace

Placement UiLayout::canvas(const Rect& visibleArea) {
    return {visibleArea, {1, 1}};
}

Placement UiLayout::place(const SceneObject& object, const UiRect* r, const Placement& parent) {
    const Vec3 local = object.transform().localPosition();
    const Vec3 localScale = object.transform().localScale();
    Placement out;
    out.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
    const Vec2 a = anchorPoint(r, parent);
    // The position is scaled by the parent's scale but not by the object's own, so changing an
    // object's own scale leaves its pivot in place.
    const Vec2 pivotAt{a.x + local.x * parent.scale.x, a.y + local.y * parent.scale.y};
    if (r) {
        const float w = r->size.x * out.scale.x, h = r->size.y * out.scale.y;
        // With size 100, scale 2 and pivot 0.5 at 300, the width is 200 and the left edge lands on
        // 200.
        out.rect = normalised(pivotAt.x - r->pivot.x * w, pivotAt.y - r->pivot.y * h, w, h);
    } else {
        // The parent's rectangle already includes the parent's scale, so only the local scale
        // applies; out.scale would count the parent's twice.
        out.rect = normalised(pivotAt.x, pivotAt.y, parent.rect.width * localScale.x,
                              parent.rect.height * localScale.y);
    }
    return out;
}

Placement UiLayout::placementOf(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o; o = o->parent())
        chain.push_back(o);
    Placement p = rootPlacement(object);
    // The chain was collected from the object upwards, so it is walked in reverse to have each
    // parent placed before its child.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = place(**it, rectOf(**it), p);
    return p;
}

void UiLayout::movePivotTo(SceneObject& object, Vec2 target) {
    const Placement parent = object.parent() ? placementOf(*object.parent()) : rootPlacement(object);
    // With the anchor point at 640, a parent scale of 2 and a target of 700, the local x becomes
    // 30, which place turns back into 640 + 30 * 2.
    const Vec2 a = anchorPoint(rectOf(object), parent);
    Vec3 local = object.transform().localPosition();
    // A parent scaled to zero has no point that maps onto the target; keep the old position.
    if (parent.scale.x != 0)
        local.x = (target.x - a.x) / parent.scale.x;
    if (parent.scale.y != 0)
        local.y = (target.y - a.y) / parent.scale.y;
    object.transform().setLocalPosition(local);
}

}  // namespace skid
