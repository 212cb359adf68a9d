#pragma once
// A picture widget: a named sprite (or a plain panel when none is named) stretched over the widget's
// rectangle and multiplied by a colour tint. Tint components above 1 are accepted and show as full.
#include <optional>
#include <string>

#include "platform/engine/Component.hpp"

namespace skid {

class Picture : public Component {
    SKID_COMPONENT(Picture)

    std::string sprite;
    Color color = Color::white();
    bool raycastTarget = true;

    void describe(Fields& fields) override;
    void onEnabled() override;

    // Width and height in pixels of the sprite's picture asset; nullopt when it is not known (no
    // sprite, or no renderer that has it).
    std::optional<Vec2> spriteSize() const;
    // Sizes this object's UiRect to the sprite's pixels; false (nothing changes) when unknown.
    bool setNativeSize();
};

}  // namespace skid
