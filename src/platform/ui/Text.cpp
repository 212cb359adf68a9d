/*
 * Turns the widget's fields into the text style used for layout, parsing the alignment name each
 * time style() is called.
 */
#include "platform/ui/Text.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/ui/UiSystem.hpp"

namespace skid {
namespace {

struct Alignment {
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
};

// Strips the vertical word, then matches the rest exactly and with case: "LowerRight" loses 5
// characters, leaving "Right".
Alignment parseAlignment(std::string_view name) {
    Alignment a;
    if (name.starts_with("Middle")) {
        a.v = VAlign::Middle;
        name.remove_prefix(6);
    } else if (name.starts_with("Lower")) {
        a.v = VAlign::Bottom;
        name.remove_prefix(5);
    } else if (name.starts_with("Upper")) {
        name.remove_prefix(5);
    } else {
        // The struct's defaults are Left and Top, so an empty result means UpperLeft.
        return {};
    }
    // An unknown second word also discards the vertical part already read: "MiddleFoo" gives
    // UpperLeft, not MiddleLeft.
    if (name == "Center")
        a.h = HAlign::Center;
    else if (name == "Right")
        a.h = HAlign::Right;
    else if (name != "Left")
        return {};
    return a;
}

}  // namespace

void Text::describe(Fields& fields) {
    fields("text", text)("fontSize", fontSize)("color", color)("alignment", alignment)("bold", bold)(
        "wrap", wrap)("raycastTarget", raycastTarget);
}

void Text::onEnabled() {
    scene().system<UiSystem>();
}

TextStyle Text::style() const {
    const Alignment a = parseAlignment(alignment);
    TextStyle s;
    s.size = fontSize;
    s.color = color;
    s.align = a.h;
    s.verticalAlign = a.v;
    s.bold = bold;
    s.wrap = wrap;
    return s;
}

}  // namespace skid
