/*
 * Checks how text becomes coloured characters, how wide and high it measures, and where its glyphs
 * are placed in a box. The tests mostly compare the layout with the font's own measurements rather
 * than with fixed pixel values, so they do not depend on exact glyph widths. One loaded font is
 * shared by the suite, and a separate unloaded one covers the fallback.
 */
#include "platform/render/TextLayout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.hpp"
#include "platform/render/Canvas2D.hpp"
#include "platform/render/Font.hpp"

namespace skid {
namespace {

// Joins the code points that remain after parsing, so a case can compare the shown text and its
// colours separately.
std::u32string visible(const std::vector<ColoredChar>& chars) {
    std::u32string s;
    for (const ColoredChar& c : chars)
        s += c.codepoint;
    return s;
}

class TextLayoutTest : public ::testing::Test {
  protected:
    // Loaded once for the whole suite, since the tests only read from it.
    static void SetUpTestSuite() { ASSERT_TRUE(font.load(Canvas2D::kRegularFont)); }
    static Font font;
};
Font TextLayoutTest::font;

TEST_F(TextLayoutTest, ColourTagsAreStrippedAndColourTheirSpan) {
    const Color base{0.5f, 0.5f, 0.5f, 1};
    const Color red{1, 0, 0, 1};
    const Color green{0, 1, 0, 1};
    // An empty colour list means that only the shown text is compared. The cases pin these rules:
    // tags match in either letter case, six hex digits mean full opacity, and a closing tag
    // returns to the enclosing colour. An unknown colour value leaves its opening tag as text,
    // while a closing tag with nothing open is dropped. A tab becomes a space, and the two UTF-8
    // bytes of é become one character.
    struct Case {
        const char* text;
        bool rich;
        std::u32string shown;
        std::vector<Color> colors;
    };
    const Case cases[] = {
        {"<color=#FF0000FF>ab</color>c", true, U"abc", {red, red, base}},
        {"a<color=#00ff00>b</color>", true, U"ab", {base, green}},
        {"<COLOR=#FF0000FF>a<color=#00FF00FF>b</color>c</color>d", true, U"abcd", {red, green, red, base}},
        {"<color=red>x</color>", true, U"<color=red>x", {}},
        {"x</color>y", true, U"xy", {base, base}},
        {"<color=#FF0000FF>x", true, U"x", {red}},
        {"<color=#FF0000FF>x", false, U"<color=#FF0000FF>x", {}},
        {"caf\xC3\xA9\n\t!", true, U"caf\u00e9\n !", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto chars = TextLayout::parse(c.text, base, c.rich);
        EXPECT_EQ(visible(chars), c.shown);
        for (std::size_t i = 0; i < c.colors.size() && i < chars.size(); ++i)
            EXPECT_EQ(chars[i].color, c.colors[i]) << "character " << i;
    }
    const auto half = TextLayout::parse("<color=#FF000080>a</color>", base, true);
    ASSERT_EQ(half.size(), 1u);
    // Hex 80 is 128, so alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(half[0].color.a, 128 / 255.0f, 1e-6f);
}

TEST_F(TextLayoutTest, MeasurementIgnoresTagsAndCountsLines) {
    TextStyle style;
    style.size = 20;
    const Vec2 plain = TextLayout::measure(font, "Lap 1/3", style);
    const Vec2 tagged = TextLayout::measure(font, "<color=#FFCC00FF>Lap</color> 1/3", style);
    EXPECT_GT(plain.x, 40);
    EXPECT_FLOAT_EQ(plain.x, tagged.x);
    EXPECT_FLOAT_EQ(plain.y, font.lineHeight(20));
    EXPECT_GT(TextLayout::measure(font, "WW", style).x, TextLayout::measure(font, "ii", style).x * 2);
    const Vec2 two = TextLayout::measure(font, "1st\nPlayer One", style);
    EXPECT_FLOAT_EQ(two.y, 2 * font.lineHeight(20));
    // The width of a block is that of its widest line, here the second.
    EXPECT_FLOAT_EQ(two.x, TextLayout::measure(font, "Player One", style).x);
    style.size = 40;
    // Width grows in proportion to size, so going from 20 to 40 doubles it.
    EXPECT_NEAR(TextLayout::measure(font, "Lap 1/3", style).x, plain.x * 2, 1e-3f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheirBox) {
    const Rect box{100, 200, 400, 120};
    struct Case {
        HAlign h;
        VAlign v;
    };
    for (const Case c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Center, VAlign::Middle},
                         Case{HAlign::Right, VAlign::Bottom}}) {
        SCOPED_TRACE(static_cast<int>(c.h));
        TextStyle style;
        style.size = 24;
        style.align = c.h;
        style.verticalAlign = c.v;
        const TextLayoutResult r = TextLayout::layout(font, "Ready\nGo", style, box);
        ASSERT_EQ(r.lineWidths.size(), 2u);
        // "Ready" gives 5 glyphs and "Go" gives 2; the line break gives none, which puts 'G' at
        // index 5.
        ASSERT_EQ(r.glyphs.size(), 7u);
        const PlacedGlyph& first = r.glyphs[0];   // 'R'
        const PlacedGlyph& second = r.glyphs[5];  // 'G'
        const float w0 = r.lineWidths[0], w1 = r.lineWidths[1];
        // The box runs from x = 100 to 500 with its middle at 300, and each line is aligned by its
        // own width.
        const float expected0 = c.h == HAlign::Left ? 100 : c.h == HAlign::Center ? 300 - w0 / 2 : 500 - w0;
        const float expected1 = c.h == HAlign::Left ? 100 : c.h == HAlign::Center ? 300 - w1 / 2 : 500 - w1;
        EXPECT_NEAR(first.x, expected0, 1e-3f);
        EXPECT_NEAR(second.x, expected1, 1e-3f);
        // y grows upwards, so the second line has the smaller baseline.
        EXPECT_NEAR(first.baseline - second.baseline, r.lineHeight, 1e-3f);
        // The block's top edge, from the first baseline.
        const float blockTop =
            first.baseline + font.ascent(24) + (r.lineHeight - font.ascent(24) + font.descent(24)) / 2;
        // The box runs from y = 200 to 320 with its middle at 260. Two lines reach one line height
        // above the middle, or two above the bottom.
        const float expectedTop = c.v == VAlign::Top      ? 320
                                  : c.v == VAlign::Middle ? 260 + r.lineHeight
                                                          : 200 + 2 * r.lineHeight;
        EXPECT_NEAR(blockTop, expectedTop, 1e-3f);
    }
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesAndInsideWordsTooLongForTheBox) {
    TextStyle style;
    style.size = 20;
    style.wrap = true;
    // One extra pixel lets "Press start" fit despite rounding but leaves no room for the next
    // word.
    const float width = TextLayout::measure(font, "Press start", style).x + 1;
    const TextLayoutResult r = TextLayout::layout(font, "Press start to race now", style, {0, 0, width, 200});
    ASSERT_GE(r.lineWidths.size(), 2u);
    for (float w : r.lineWidths)
        EXPECT_LE(w, width);
    // The space at the break does not count towards the line's width.
    EXPECT_FLOAT_EQ(r.lineWidths[0], TextLayout::measure(font, "Press start", style).x);

    const float narrow = TextLayout::measure(font, "ABC", style).x + 0.5f;
    const TextLayoutResult word = TextLayout::layout(font, "ABCDEFGH", style, {0, 0, narrow, 200});
    // With room for about three letters the word splits into ABC, DEF and GH, and all 8 glyphs are
    // kept.
    EXPECT_EQ(word.lineWidths.size(), 3u);
    EXPECT_EQ(word.glyphs.size(), 8u);
    style.wrap = false;
    EXPECT_EQ(TextLayout::layout(font, "ABCDEFGH", style, {0, 0, narrow, 200}).lineWidths.size(), 1u);
}

TEST_F(TextLayoutTest, AMissingFontIsLoggedAndStillMeasures) {
    Log::Capture log;
    Font missing;
    EXPECT_FALSE(missing.load("/nonexistent/NoSuchFont.ttf"));
    EXPECT_TRUE(log.contains("NoSuchFont.ttf"));
    TextStyle style;
    style.size = 10;
    // Without a font each character counts as 0.55 of the size: 4 * 0.55 * 10 = 22.
    EXPECT_FLOAT_EQ(TextLayout::measure(missing, "abcd", style).x, 22);
    EXPECT_EQ(missing.atlas(16), nullptr);
    // The space takes up width but places no glyph, so two remain.
    EXPECT_EQ(TextLayout::layout(missing, "a b", style, {0, 0, 100, 20}).glyphs.size(), 2u);
}

}  // namespace
}  // namespace skid
