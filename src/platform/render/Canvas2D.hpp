#pragma once
// The UI's drawing surface, painted over every camera: rectangles, images and text in a 1280x720
// reference canvas, y up from the bottom-left like the screen. The canvas is scaled uniformly to
// fit inside the window (the smaller of width/1280 and height/720) and centred, so everything laid
// out in the reference stays visible; visibleArea() tells how far the window reaches beyond it.
// Commands are recorded during the frame and drawn by Renderer::endFrame().
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Rect.hpp"
#include "platform/render/TextLayout.hpp"

namespace skid {

struct CanvasVertex {
    // Pixels of the render target, from its bottom-left.
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t rgba[4] = {255, 255, 255, 255};
};

struct CanvasBatch {
    // Null draws plain colour.
    std::shared_ptr<const Image> texture;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    bool clipped = false;
    PixelRect clip;
};

class Canvas2D {
  public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Far beyond any frame's UI: reaching it means nothing ends the frames, and the commands go.
    static constexpr std::size_t kMaxVertices = 1 << 20;

    Canvas2D();

    // The render target's size in pixels; the Renderer keeps it current.
    void setTargetSize(int width, int height);
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }
    // Pixels per canvas unit, and where the canvas's origin lands on the screen.
    float scale() const;
    Vec2 origin() const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    Vec2 screenToCanvas(Vec2 screen) const;
    // The whole window in canvas units (it extends past 0..1280 or 0..720 when the window's shape
    // differs from 16:9).
    Rect visibleArea() const;

    // Colours above 1 draw as 1.
    void fillRect(const Rect& rect, Color color);
    // `uv` is the part of the image to show, in fractions from its top-left.
    void drawImage(const std::shared_ptr<const Image>& image, const Rect& rect, Color tint = Color::white(),
                   const Rect& uv = {0, 0, 1, 1});
    void drawText(std::string_view text, const Rect& box, const TextStyle& style);
    Vec2 measureText(std::string_view text, const TextStyle& style, float wrapWidth = 0) const;
    TextLayoutResult layoutText(std::string_view text, const Rect& box, const TextStyle& style) const;

    // Nothing outside the rectangle is drawn until the matching popClip(); clips nest.
    void pushClip(const Rect& rect);
    void popClip();

    // The default faces are DejaVu Sans and DejaVu Sans Bold, read on first use.
    bool loadFont(const std::string& path, bool bold);
    const Font& font(bool bold) const;

    const std::vector<CanvasVertex>& vertices() const { return vertices_; }
    const std::vector<CanvasBatch>& batches() const { return batches_; }
    // Drops the recorded commands (after drawing, or when nothing will draw them).
    void clear();

  private:
    void quad(const std::shared_ptr<const Image>& texture, float x0, float y0, float x1, float y1, float u0,
              float v0, float u1, float v1, Color color);
    PixelRect clipPixels(const Rect& r) const;

    int targetWidth_ = 1280;
    int targetHeight_ = 720;
    std::vector<CanvasVertex> vertices_;
    std::vector<CanvasBatch> batches_;
    std::vector<PixelRect> clips_;
    mutable Font fonts_[2];
    mutable bool fontTried_[2] = {false, false};
    bool overflowWarned_ = false;
};

}  // namespace skid
