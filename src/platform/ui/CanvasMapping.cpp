/*
 * Fits the 1280x720 canvas into a window with one uniform scale and two centring offsets, worked
 * out once in the constructor; the conversions then apply or invert those same values.
 */
#include "platform/ui/CanvasMapping.hpp"

#include <algorithm>

namespace skid {

CanvasMapping::CanvasMapping(int screenWidth, int screenHeight) {
    // A size of zero or less keeps the member defaults, an identity mapping, so screenToCanvas
    // never divides by a zero scale.
    if (screenWidth <= 0 || screenHeight <= 0)
        return;
    screenWidth_ = static_cast<float>(screenWidth);
    screenHeight_ = static_cast<float>(screenHeight);
    scale_ = std::min(screenWidth_ / kWidth, screenHeight_ / kHeight);
    offsetX_ = (screenWidth_ - kWidth * scale_) * 0.5f;
    offsetY_ = (screenHeight_ - kHeight * scale_) * 0.5f;
}

Vec2 CanvasMapping::windowToCanvas(float x, float y) const {
    return screenToCanvas({x, screenHeight_ - y});
}

Vec2 CanvasMapping::screenToCanvas(Vec2 screen) const {
    return {(screen.x - offsetX_) / scale_, (screen.y - offsetY_) / scale_};
}

Vec2 CanvasMapping::canvasToScreen(Vec2 canvas) const {
    return {canvas.x * scale_ + offsetX_, canvas.y * scale_ + offsetY_};
}

Rect CanvasMapping::visibleArea() const {
    // A 1600x720 window has scale 1 and offsetX_ 160, so the area starts at x -160 and is 1600
    // wide.
    const Vec2 low = screenToCanvas({0, 0});
    const Vec2 high = screenToCanvas({screenWidth_, screenHeight_});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect CanvasMapping::screenRect() const {
    return {offsetX_, offsetY_, kWidth * scale_, kHeight * scale_};
}

}  // namespace skid
