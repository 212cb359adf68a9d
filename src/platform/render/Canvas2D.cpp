/*
 * Turns UI drawing calls in canvas units into one list of coloured, textured triangles in target
 * pixels. Rectangles, images and glyphs all end in quad(), which extends the last batch or opens a
 * new one, so paint order is call order. The target size must be set before drawing, since
 * positions are converted during the call and not when the batches are drawn. clear() empties
 * vertices, batches and clips together.
 */
#include "platform/render/Canvas2D.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.hpp"

namespace skid {

Canvas2D::Canvas2D() = default;

// At least one pixel each way keeps scale() above zero, which screenToCanvas() divides by.
void Canvas2D::setTargetSize(int width, int height) {
    targetWidth_ = std::max(1, width);
    targetHeight_ = std::max(1, height);
}

float Canvas2D::scale() const {
    return std::min(targetWidth_ / kReferenceWidth, targetHeight_ / kReferenceHeight);
}

// Half of what the scaled canvas leaves over on each axis. A 1600x720 target has scale min(1.25,
// 1) = 1 and origin (160, 0), so visibleArea() starts at x = -160.
Vec2 Canvas2D::origin() const {
    const float s = scale();
    return {(targetWidth_ - kReferenceWidth * s) * 0.5f, (targetHeight_ - kReferenceHeight * s) * 0.5f};
}

Vec2 Canvas2D::canvasToScreen(Vec2 c) const {
    const Vec2 o = origin();
    const float s = scale();
    return {o.x + c.x * s, o.y + c.y * s};
}

Vec2 Canvas2D::screenToCanvas(Vec2 p) const {
    const Vec2 o = origin();
    const float s = scale();
    return {(p.x - o.x) / s, (p.y - o.y) / s};
}

Rect Canvas2D::visibleArea() const {
    const Vec2 a = screenToCanvas({0, 0});
    const Vec2 b = screenToCanvas({float(targetWidth_), float(targetHeight_)});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void Canvas2D::quad(const std::shared_ptr<const Image>& texture, float x0, float y0, float x1, float y1,
                    float u0, float v0, float u1, float v1, Color color) {
    // Checked before the clip is read below, because clear() empties the clip stack too.
    if (vertices_.size() >= kMaxVertices) {
        if (!overflowWarned_) {
            overflowWarned_ = true;
            Log::warning("Canvas2D: UI commands pile up undrawn (Renderer::endFrame() is not being called)");
        }
        clear();
    }
    const bool clipped = !clips_.empty();
    const PixelRect clip = clipped ? clips_.back() : PixelRect{};
    // A batch grows only while texture, clip state and clip rectangle all stay the same. Earlier
    // batches are not searched, as joining one would change the paint order.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clipped != clipped ||
        (clipped && !(batches_.back().clip == clip))) {
        batches_.push_back({texture, vertices_.size(), 0, clipped, clip});
    }
    const Rgba8 c = Rgba8::from(color);
    // Corners: bottom-left, bottom-right, top-right, top-left; the image's top row is v0.
    const CanvasVertex corners[4] = {{x0, y0, u0, v1, {c.r, c.g, c.b, c.a}},
                                     {x1, y0, u1, v1, {c.r, c.g, c.b, c.a}},
                                     {x1, y1, u1, v0, {c.r, c.g, c.b, c.a}},
                                     {x0, y1, u0, v0, {c.r, c.g, c.b, c.a}}};
    for (int k : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(corners[k]);
    batches_.back().vertexCount += 6;
}

void Canvas2D::fillRect(const Rect& r, Color color) {
    const Vec2 a = canvasToScreen({r.x, r.y});
    const Vec2 b = canvasToScreen({r.right(), r.top()});
    quad(nullptr, a.x, a.y, b.x, b.y, 0, 0, 1, 1, color);
}

void Canvas2D::drawImage(const std::shared_ptr<const Image>& image, const Rect& r, Color tint,
                         const Rect& uv) {
    if (!image || image->empty())
        return fillRect(r, tint);
    const Vec2 a = canvasToScreen({r.x, r.y});
    const Vec2 b = canvasToScreen({r.right(), r.top()});
    quad(image, a.x, a.y, b.x, b.y, uv.x, uv.y, uv.right(), uv.top(), tint);
}

const Font& Canvas2D::font(bool bold) const {
    const int i = bold ? 1 : 0;
    if (!fontTried_[i]) {
        // Set before loading, so a face that fails to load is tried once and not on each call.
        fontTried_[i] = true;
        fonts_[i].load(bold ? kBoldFont : kRegularFont);
    }
    return fonts_[i];
}

bool Canvas2D::loadFont(const std::string& path, bool bold) {
    const int i = bold ? 1 : 0;
    // Marks the slot as tried, so that font() does not load the default face over this one.
    fontTried_[i] = true;
    return fonts_[i].load(path);
}

TextLayoutResult Canvas2D::layoutText(std::string_view text, const Rect& box, const TextStyle& style) const {
    return TextLayout::layout(font(style.bold), text, style, box);
}

Vec2 Canvas2D::measureText(std::string_view text, const TextStyle& style, float wrapWidth) const {
    return TextLayout::measure(font(style.bold), text, style, wrapWidth);
}

void Canvas2D::drawText(std::string_view text, const Rect& box, const TextStyle& style) {
    const Font& f = font(style.bold);
    const TextLayoutResult layout = TextLayout::layout(f, text, style, box);
    const float s = scale();
    // Atlases exist only for whole pixel sizes: style.size 22 at scale 0.7 needs 15.4 pixels, gets
    // the 15 pixel atlas and is stretched by k = 1.027.
    const FontAtlas* atlas = f.atlas(static_cast<int>(std::lround(style.size * s)));
    if (!atlas)
        return;
    // Divided rather than multiplied by a reciprocal, so texel edges land exactly on any atlas height.
    const float w = float(atlas->image->width()), h = float(atlas->image->height());
    // The atlas is baked at the rounded pixel size; stretch its boxes to the exact one.
    const float k = style.size * s / atlas->pixelSize;
    for (const PlacedGlyph& g : layout.glyphs) {
        const AtlasGlyph& a = atlas->glyphs[Font::drawable(g.codepoint)];
        // Glyphs without a bitmap, such as the space, have an empty box.
        if (a.x1 <= a.x0 || a.y1 <= a.y0)
            continue;
        const Vec2 pen = canvasToScreen({g.x, g.baseline});
        // The pen is snapped to whole pixels. The atlas offsets run y down and the screen y up,
        // hence the subtraction for top and bottom.
        const float x0 = std::round(pen.x) + a.xoff * k, x1 = std::round(pen.x) + a.xoff2 * k;
        const float top = std::round(pen.y) - a.yoff * k, bottom = std::round(pen.y) - a.yoff2 * k;
        quad(atlas->image, x0, bottom, x1, top, a.x0 / w, a.y0 / h, a.x1 / w, a.y1 / h, g.color);
    }
}

PixelRect Canvas2D::clipPixels(const Rect& r) const {
    const Vec2 a = canvasToScreen({r.x, r.y});
    const Vec2 b = canvasToScreen({r.right(), r.top()});
    // Rounded outwards, so a pixel the rectangle only partly covers stays drawable.
    const int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
    const int x1 = static_cast<int>(std::ceil(b.x)), y1 = static_cast<int>(std::ceil(b.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Stores the intersection with the clip below it, so the top entry alone is the whole clip.
// Disjoint spans such as 0..100 and 150..200 give width max(0, 100 - 150) = 0, which still counts
// as a clip.
void Canvas2D::pushClip(const Rect& rect) {
    PixelRect c = clipPixels(rect);
    if (!clips_.empty()) {
        const PixelRect& o = clips_.back();
        const int x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
        const int x1 = std::min(c.x + c.width, o.x + o.width), y1 = std::min(c.y + c.height, o.y + o.height);
        c = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(c);
}

void Canvas2D::popClip() {
    if (!clips_.empty())
        clips_.pop_back();
}

void Canvas2D::clear() {
    vertices_.clear();
    batches_.clear();
    clips_.clear();
}

}  // namespace skid
