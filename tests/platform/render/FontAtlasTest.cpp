#include <gtest/gtest.h>

#include "platform/render/Canvas2D.hpp"
#include "platform/render/Font.hpp"

namespace skid {
namespace {

// Atlases live as long as their face (and the driver keeps its own copy), so they hold one coverage
// byte per texel and only the rows their glyphs reach, while every glyph stays whole with its clear
// border, as sampling at its edges needs.
TEST(FontAtlasTest, AtlasesHoldOnlyCoverageAndTheRowsTheirGlyphsUse) {
    Font font;
    ASSERT_TRUE(font.load(Canvas2D::kBoldFont));
    for (int size : {16, 40, 120, 180}) {
        SCOPED_TRACE("pixel size " + std::to_string(size));
        const FontAtlas* atlas = font.atlas(size);
        ASSERT_NE(atlas, nullptr);
        const Image& img = *atlas->image;
        EXPECT_EQ(img.format(), PixelFormat::Alpha8);
        EXPECT_EQ(img.pixels().size(), static_cast<std::size_t>(img.width()) * img.height());

        long long glyphArea = 0;
        int lowest = 0;
        for (const AtlasGlyph& g : atlas->glyphs) {
            if (g.x1 <= g.x0 || g.y1 <= g.y0)
                continue;
            EXPECT_GE(g.x0, 0);
            EXPECT_LE(g.x1, img.width());
            EXPECT_LT(g.y1, img.height()) << "the clear row under each glyph is kept";
            glyphArea += static_cast<long long>(g.x1 - g.x0 + 1) * (g.y1 - g.y0 + 1);
            lowest = std::max(lowest, g.y1);
        }
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.at(x, lowest).a, 0) << "x " << x;
        // A power-of-two square, as atlases were, is two to four times the glyphs' area.
        EXPECT_LT(static_cast<long long>(img.width()) * img.height(), glyphArea * 2);

        const AtlasGlyph& m = atlas->glyphs['M'];
        int solid = 0;
        for (int y = m.y0; y < m.y1; ++y)
            for (int x = m.x0; x < m.x1; ++x)
                solid += img.at(x, y) == Rgba8{255, 255, 255, 255};
        EXPECT_GT(solid, (m.x1 - m.x0) * (m.y1 - m.y0) / 5) << "'M' is drawn in white at full coverage";
    }
}

}  // namespace
}  // namespace skid
