#pragma once
// Draws the UI into the renderer's 2D canvas, resolving sprite names through a sprite library. A
// sprite it cannot find draws as a panel in the picture's tint, so a missing file never hides a control.
#include "platform/ui/UiPainter.hpp"

namespace skid {

class Renderer;
class SpriteLibrary;

class RendererPainter : public UiPainter {
  public:
    RendererPainter(Renderer& renderer, const SpriteLibrary* sprites);

    void setSprites(const SpriteLibrary* sprites) { sprites_ = sprites; }

    void fillRect(const Rect& rect, Color color) override;
    void drawImage(std::string_view sprite, const Rect& rect, Color tint) override;
    void drawText(std::string_view text, const Rect& rect, const TextStyle& style) override;
    std::optional<Vec2> imageSize(std::string_view sprite) const override;

  private:
    Renderer& renderer_;
    const SpriteLibrary* sprites_;
};

}  // namespace skid
