/*
 * Decides whether the leading passes of a frame can share a single clear. It walks the live passes
 * in order, giving up at the first that breaks a condition, and stops as soon as the frame is
 * covered, so later passes are not examined.
 */
#include "platform/render/RenderFrame.hpp"

#include <algorithm>

namespace skid {
namespace {

// Rectangles that merely touch do not overlap: one ending at x = 640 and one starting there pass.
bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const PixelRect& r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= width &&
           r.y + r.height <= height;
}

}  // namespace

std::size_t RenderFrame::passesTilingTheFrame() const {
    const std::size_t live = std::min(passCount, passes.size());
    if (live == 0 || passes[0].clear != ClearMode::Color)
        return 0;
    const Color sky = passes[0].clearColor;
    const long long whole = static_cast<long long>(width) * height;
    long long covered = 0;
    for (std::size_t i = 0; i < live; ++i) {
        const ViewPass& p = passes[i];
        // Alpha is left out of the colour comparison.
        const Color c = p.clearColor;
        if (p.clear != ClearMode::Color || c.r != sky.r || c.g != sky.g || c.b != sky.b ||
            !inside(p.viewport, width, height))
            return 0;
        for (std::size_t j = 0; j < i; ++j) {
            if (overlap(p.viewport, passes[j].viewport))
                return 0;
        }
        // Viewports inside the frame and free of overlap cover it exactly when their areas add up:
        // two of 1280x360 fill 1280x720, giving 2.
        covered += static_cast<long long>(p.viewport.width) * p.viewport.height;
        if (covered == whole)
            return i + 1;
    }
    return 0;
}

}  // namespace skid
