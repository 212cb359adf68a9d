#pragma once
// The rectangle of a widget on the canvas (units of the 1280x720 canvas, y up). The object's local
// position places the pivot relative to the anchor point inside the parent's rectangle; its local scale
// scales the rectangle (and its children) about the pivot.
#include "platform/engine/Component.hpp"

namespace skid {

class UiRect : public Component {
    SKID_COMPONENT(UiRect)

    Vec2 size{100, 100};
    // Fractions of the parent's rectangle and of this one: (0, 0) bottom left, (1, 1) top right.
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};

    void describe(Fields& fields) override;
    void onEnabled() override;
};

}  // namespace skid
