#pragma once
// Turns the chain of UiRects and local scales above an object into its rectangle on the canvas.
// An object without a UiRect covers its parent's rectangle, moved by its local position.
#include "platform/math/Vec3.hpp"
#include "platform/render/Rect.hpp"
#include "platform/ui/CanvasMapping.hpp"

namespace skid {

class SceneObject;
class UiRect;

struct Placement {
    Rect rect;         // canvas units, bottom left origin, width and height never negative
    Vec2 scale{1, 1};  // accumulated local scale, applied to children's positions and sizes
};

class UiLayout {
  public:
    // The parent of every root object: the window in canvas units (the 1280x720 reference by default),
    // so a root object anchored to a corner keeps to the window's corner at any shape.
    static Placement canvas(const Rect& visibleArea = {0, 0, CanvasMapping::kWidth, CanvasMapping::kHeight});
    // `object` placed inside `parent` (its parent's placement); `rect` is the object's UiRect when its
    // first one is enabled, otherwise null.
    static Placement place(const SceneObject& object, const UiRect* rect, const Placement& parent);
    // Walks up from the root, inside the window of the object's scene UI; for single queries outside
    // the UI system's frame pass.
    static Placement placementOf(const SceneObject& object);
    // Moves `object` so that its pivot lands on the canvas point `target`.
    static void movePivotTo(SceneObject& object, Vec2 target);
};

}  // namespace skid
