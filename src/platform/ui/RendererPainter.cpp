/*
 * Forwards the UI's drawing calls to the renderer's canvas, looking sprite names up in an optional
 * library first.
 */
#include "platform/ui/RendererPainter.hpp"

#include "platform/render/Renderer.hpp"
#include "platform/ui/SpriteLibrary.hpp"

namespace skid {

RendererPainter::RendererPainter(Renderer& renderer, const SpriteLibrary* sprites)
    : renderer_(renderer), sprites_(sprites) {}

void RendererPainter::fillRect(const Rect& rect, Color color) {
    renderer_.canvas().fillRect(rect, color);
}

void RendererPainter::drawImage(std::string_view sprite, const Rect& rect, Color tint) {
    // Having no library is treated like an unknown sprite: both leave image null and fill the
    // rectangle with the tint.
    std::shared_ptr<const Image> image = sprites_ ? sprites_->find(sprite) : nullptr;
    if (image)
        renderer_.canvas().drawImage(image, rect, tint);
    else
        renderer_.canvas().fillRect(rect, tint);
}

void RendererPainter::drawText(std::string_view text, const Rect& rect, const TextStyle& style) {
    renderer_.canvas().drawText(text, rect, style);
}

// Unlike drawImage there is no fallback here, so a caller can tell an unknown size from a real
// one.
std::optional<Vec2> RendererPainter::imageSize(std::string_view sprite) const {
    return sprites_ ? sprites_->size(sprite) : std::nullopt;
}

}  // namespace skid
