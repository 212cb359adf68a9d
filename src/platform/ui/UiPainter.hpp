#pragma once
// What the UI draws with, on the 1280x720 canvas (y up): the renderer's 2D layer in the game, a
// recording painter in tests. Colours arrive clamped to 0..1 with the panel opacity applied.
#include <optional>
#include <string_view>

#include "platform/math/Color.hpp"
#include "platform/math/Vec3.hpp"
#include "platform/render/Rect.hpp"
#include "platform/render/TextLayout.hpp"

namespace skid {

class UiPainter {
  public:
    virtual ~UiPainter() = default;

    virtual void fillRect(const Rect& rect, Color color) = 0;
    virtual void drawImage(std::string_view sprite, const Rect& rect, Color tint) = 0;
    // `text` may hold "\n" and <color=#RRGGBBAA>...</color> tags.
    virtual void drawText(std::string_view text, const Rect& rect, const TextStyle& style) = 0;
    // Pixel size of a sprite's picture, nullopt when the painter does not know it.
    virtual std::optional<Vec2> imageSize(std::string_view sprite) const = 0;
};

}  // namespace skid
