#pragma once
// A text widget: lines split at "\n", parts coloured with <color=#RRGGBBAA>...</color> (the tags
// are not shown), aligned inside the widget's rectangle.
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/render/TextLayout.hpp"

namespace skid {

class Text : public Component {
    SKID_COMPONENT(Text)

    std::string text;
    float fontSize = 24;
    Color color = Color::white();
    // "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", ... "LowerRight"; anything else reads
    // as UpperLeft.
    std::string alignment = "UpperLeft";
    bool bold = false;
    bool wrap = false;
    // Labels let the pointer through to what is behind them unless this is set.
    bool raycastTarget = false;

    void describe(Fields& fields) override;
    void onEnabled() override;

    // Size, colour, alignment and wrapping as the renderer's text layout takes them.
    TextStyle style() const;
};

}  // namespace skid
