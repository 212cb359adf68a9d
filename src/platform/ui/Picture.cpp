/*
 * Describes a picture's fields and gets its sprite's pixel size from the scene's UI system, which
 * setNativeSize copies into the object's UiRect.
 */
#include "platform/ui/Picture.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace skid {

void Picture::describe(Fields& fields) {
    fields("sprite", sprite)("color", color)("raycastTarget", raycastTarget);
}

void Picture::onEnabled() {
    scene().system<UiSystem>();
}

std::optional<Vec2> Picture::spriteSize() const {
    // The scene is tested first because the size comes from a system that belongs to it.
    if (sprite.empty() || !object().scene())
        return std::nullopt;
    return object().scene()->system<UiSystem>().spriteSize(sprite);
}

bool Picture::setNativeSize() {
    std::optional<Vec2> s = spriteSize();
    UiRect* r = object().getComponent<UiRect>();
    if (!s || !r)
        return false;
    r->size = *s;
    return true;
}

}  // namespace skid
