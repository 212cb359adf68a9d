#pragma once
// Places text in a box: UTF-8 with "\n" line breaks, optional word wrap, alignment, and the rich
// text colour tag <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, whose tags are not shown.
// Units are the caller's (canvas units); y grows upwards.
#include <string_view>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/math/Vec3.hpp"
#include "platform/render/Rect.hpp"

namespace skid {

class Font;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    // Em size in canvas units.
    float size = 24;
    Color color = Color::white();
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    bool bold = false;
    // Break lines at spaces to fit the box's width.
    bool wrap = false;
    // Off: tags are ordinary characters.
    bool richText = true;
    float lineSpacing = 1;
};

struct ColoredChar {
    char32_t codepoint;
    Color color;
};

struct PlacedGlyph {
    char32_t codepoint;
    // Pen position on the baseline.
    float x = 0;
    float baseline = 0;
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float lineHeight = 0;
    // Of the laid-out block: the widest line, and every line's height.
    Vec2 size;
};

class TextLayout {
  public:
    // The visible characters with their colours; "\n" stays as a character. A tag that does not
    // parse is shown as it is written; a stray </color> is dropped.
    static std::vector<ColoredChar> parse(std::string_view text, Color base, bool richText);
    static TextLayoutResult layout(const Font& font, std::string_view text, const TextStyle& style,
                                   const Rect& box);
    // Width of the widest line and the block's height; wrapWidth > 0 wraps as layout would.
    static Vec2 measure(const Font& font, std::string_view text, const TextStyle& style, float wrapWidth = 0);
};

}  // namespace skid
