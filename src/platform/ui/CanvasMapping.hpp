#pragma once
// Where the 1280x720 reference canvas sits in the window: scaled uniformly to fit and centred, so
// pointer positions (window pixels, top left) and screen points (bottom left) can be read in canvas units.
// A window of another shape reaches past the reference on two sides; visibleArea() is all of it.
#include "platform/math/Vec3.hpp"
#include "platform/render/Rect.hpp"

namespace skid {

class CanvasMapping {
  public:
    static constexpr float kWidth = 1280;
    static constexpr float kHeight = 720;

    CanvasMapping() = default;
    CanvasMapping(int screenWidth, int screenHeight);

    // Window pixels with the origin at the top left, as pointers report them.
    Vec2 windowToCanvas(float x, float y) const;
    // Screen pixels with the origin at the bottom left, as a camera's world-to-screen gives them.
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;

    float scale() const { return scale_; }
    // The canvas in screen pixels (bottom left origin).
    Rect screenRect() const;
    // The whole window in canvas units: the reference canvas plus the bands beside or above it.
    Rect visibleArea() const;

  private:
    float screenWidth_ = kWidth;
    float screenHeight_ = kHeight;
    float scale_ = 1;
    float offsetX_ = 0;
    float offsetY_ = 0;
};

}  // namespace skid
