/*
 * Turns marked-up UTF-8 into positioned glyphs. Text is first parsed into coloured code points,
 * then split into lines, and each line is measured so that alignment can place its pen start.
 * Measuring and layout share the parsing, breaking and width steps, which keeps their results in
 * agreement. No state is kept between calls.
 */
#include "platform/render/TextLayout.hpp"

#include <algorithm>
#include <cctype>

#include "platform/render/Font.hpp"

namespace skid {
namespace {

using Line = std::vector<ColoredChar>;

// One code point from UTF-8; malformed bytes read as U+FFFD, one byte at a time.
char32_t decode(std::string_view s, std::size_t& i) {
    // The lead byte tells how many continuation bytes follow, and each of those adds six bits. For
    // C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    const unsigned char c = s[i];
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    }
    if ((c & 0xE0) == 0xC0)
        extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        extra = 3, cp = c & 0x07;
    else {
        ++i;
        return 0xFFFD;
    }
    // The sequence runs past the end of the text. Stepping over just the lead byte lets the bytes
    // after it be decoded on their own.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = s[i + k];
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Returns -1 for a character that is not a hex digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Accepts the value bare or in matching quotes, and leaves out untouched on failure. "#FF8000"
// reads the pairs FF, 80 and 00 as 1, 128/255 and 0; alpha stays 1 unless a fourth pair is given.
bool parseHexColor(std::string_view v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9))
        return false;
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k + 1 < v.size(); k += 2) {
        const int hi = hexDigit(v[k + 1]), lo = hexDigit(v[k + 2]);
        if (hi < 0 || lo < 0)
            return false;
        ch[k / 2] = (hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// Only the text is lowered, so the prefix must be written in lower case. The index must not exceed
// the text's size, or the unsigned subtraction would wrap.
bool startsWithNoCase(std::string_view s, std::size_t at, std::string_view prefix) {
    if (s.size() - at < prefix.size())
        return false;
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(s[at + k])) != prefix[k])
            return false;
    }
    return true;
}

// Adds up advances and pair kerning exactly as layout() moves its pen, so a right-aligned line
// ends at the box edge.
float lineWidth(const Font& font, const Line& line, float size) {
    float w = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0)
            w += font.kerning(line[i - 1].codepoint, line[i].codepoint, size);
        w += font.advance(line[i].codepoint, size);
    }
    return w;
}

// Splits at newlines first, then wraps each of those lines if wrapWidth is positive. Empty text
// still gives one empty line, so it has the height of a line.
std::vector<Line> breakLines(const Font& font, const std::vector<ColoredChar>& chars, float size,
                             float wrapWidth) {
    std::vector<Line> lines(1);
    for (const ColoredChar& c : chars) {
        if (c.codepoint == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    if (wrapWidth <= 0)
        return lines;
    std::vector<Line> out;
    for (const Line& line : lines) {
        Line current;
        for (const ColoredChar& c : line) {
            current.push_back(c);
            // A space does not trigger a break, so spaces may hang past the edge, and a lone
            // character is kept even if it is wider than the limit.
            if (c.codepoint == U' ' || current.size() < 2 || lineWidth(font, current, size) <= wrapWidth)
                continue;
            // Break at the last space before this character, or before the character itself.
            auto space = std::find_if(current.rbegin(), current.rend(),
                                      [](const ColoredChar& x) { return x.codepoint == U' '; });
            if (space != current.rend()) {
                // base() points one past the space found, so step back onto it. With 10-unit
                // characters, no kerning and a width of 40, "aa bb" overflows at the last b: "aa"
                // goes out, the space is dropped and "bb" carries on.
                const auto cut = space.base() - 1;
                out.emplace_back(current.begin(), cut);
                current.erase(current.begin(), cut + 1);
            } else {
                out.emplace_back(current.begin(), current.end() - 1);
                current.erase(current.begin(), current.end() - 1);
            }
            // Trailing spaces would count towards the line's width and shift centred or
            // right-aligned text.
            while (!out.back().empty() && out.back().back().codepoint == U' ')
                out.back().pop_back();
        }
        // Pushed even when empty, so blank lines in the text survive wrapping.
        out.push_back(std::move(current));
    }
    return out;
}

}  // namespace

std::vector<ColoredChar> TextLayout::parse(std::string_view text, Color base, bool richText) {
    std::vector<ColoredChar> out;
    // The top of the stack is the current colour. The base colour at the bottom is not popped, so
    // back() is valid even after surplus closing tags; an unclosed tag colours the rest of the
    // text.
    std::vector<Color> stack{base};
    std::size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            if (startsWithNoCase(text, i, "</color>")) {
                if (stack.size() > 1)
                    stack.pop_back();
                i += 8;
                continue;
            }
            if (startsWithNoCase(text, i, "<color=")) {
                const std::size_t close = text.find('>', i);
                Color c;
                if (close != std::string_view::npos && parseHexColor(text.substr(i + 7, close - i - 7), c)) {
                    stack.push_back(c);
                    i = close + 1;
                    continue;
                }
            }
        }
        // A tag that was not accepted arrives here with i still at its '<', so it is emitted
        // character by character.
        char32_t cp = decode(text, i);
        if (cp == U'\t')
            cp = U' ';
        // Dropping the carriage return makes "\r\n" a single line break. Other control characters
        // are dropped as well.
        if (cp == U'\r' || (cp < 32 && cp != U'\n') || (cp >= 127 && cp < 160))
            continue;
        out.push_back({cp, stack.back()});
    }
    return out;
}

TextLayoutResult TextLayout::layout(const Font& font, std::string_view text, const TextStyle& style,
                                    const Rect& box) {
    TextLayoutResult r;
    const float size = style.size;
    const std::vector<Line> lines =
        breakLines(font, parse(text, style.color, style.richText), size, style.wrap ? box.width : 0);
    r.lineHeight = font.lineHeight(size) * style.lineSpacing;
    const float blockHeight = r.lineHeight * static_cast<float>(lines.size());
    // The block's top edge; lines go down from it by subtraction. For Middle, a box from 0 to 100
    // with a block 40 high gives 70, which leaves 30 above and below.
    float top = box.top();
    if (style.verticalAlign == VAlign::Middle)
        top = box.y + (box.height + blockHeight) * 0.5f;
    else if (style.verticalAlign == VAlign::Bottom)
        top = box.y + blockHeight;
    // Centre the glyphs' ascent-to-descent span inside each line's share of the block.
    const float inner = (r.lineHeight - (font.ascent(size) - font.descent(size))) * 0.5f;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float w = lineWidth(font, line, size);
        r.lineWidths.push_back(w);
        r.size.x = std::max(r.size.x, w);
        float x = box.x;
        if (style.align == HAlign::Center)
            x = box.x + (box.width - w) * 0.5f;
        else if (style.align == HAlign::Right)
            x = box.right() - w;
        const float baseline = top - r.lineHeight * static_cast<float>(li) - inner - font.ascent(size);
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0)
                x += font.kerning(line[i - 1].codepoint, line[i].codepoint, size);
            // Spaces move the pen but produce no glyph.
            if (line[i].codepoint != U' ')
                r.glyphs.push_back({line[i].codepoint, x, baseline, line[i].color});
            x += font.advance(line[i].codepoint, size);
        }
    }
    r.size.y = blockHeight;
    return r;
}

// Ignores style.wrap: the caller passes the box width to match a wrapped layout, or 0 to match an
// unwrapped one.
Vec2 TextLayout::measure(const Font& font, std::string_view text, const TextStyle& style, float wrapWidth) {
    const std::vector<Line> lines =
        breakLines(font, parse(text, style.color, style.richText), style.size, wrapWidth);
    Vec2 size;
    for (const Line& line : lines)
        size.x = std::max(size.x, lineWidth(font, line, style.size));
    size.y = font.lineHeight(style.size) * style.lineSpacing * static_cast<float>(lines.size());
    return size;
}

}  // namespace skid
