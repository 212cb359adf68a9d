/*
 * Checks the 2D drawing list: shapes given in a 1280x720 canvas with y up are turned at once into
 * vertices in window pixels. Consecutive draws with the same texture and clip share a batch, and a
 * change of either opens a new one. The target size therefore has to be set before drawing, and
 * the lists grow until they are cleared.
 */
#include "platform/render/Canvas2D.hpp"

#include <gtest/gtest.h>

#include "platform/engine/Log.hpp"

namespace skid {
namespace {

TEST(Canvas2DTest, TheReferenceCanvasFitsInsideAnyWindowAndStaysCentred) {
    struct Case {
        int w, h;
        float scale, ox, oy;
    };
    // The scale is the smaller of w / 1280 and h / 720, and the space left over is split evenly.
    // At 1280x1024 that is min(1, 1.42) = 1, with (1024 - 720) / 2 = 152 below the canvas.
    const Case cases[] = {
        {1280, 720, 1, 0, 0},   {1920, 1080, 1.5f, 0, 0},
        {640, 360, 0.5f, 0, 0}, {1280, 1024, 1, 0, 152},  // taller: bands above and below
        {2560, 720, 1, 640, 0},                           // wider: bands left and right
    };
    Canvas2D canvas;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        canvas.setTargetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas.scale(), c.scale);
        EXPECT_FLOAT_EQ(canvas.origin().x, c.ox);
        EXPECT_FLOAT_EQ(canvas.origin().y, c.oy);
        const Vec2 topRight = canvas.canvasToScreen({1280, 720});
        EXPECT_LE(topRight.x, c.w + 1e-3f);
        EXPECT_LE(topRight.y, c.h + 1e-3f);
        const Vec2 back = canvas.screenToCanvas(canvas.canvasToScreen({321, 123}));
        EXPECT_NEAR(back.x, 321, 1e-3f);
        EXPECT_NEAR(back.y, 123, 1e-3f);
        // The visible area is in canvas units and includes the bands, so scaling it gives the
        // whole window back.
        const Rect all = canvas.visibleArea();
        EXPECT_NEAR(all.width * c.scale, c.w, 1e-2f);
        EXPECT_NEAR(all.height * c.scale, c.h, 1e-2f);
    }
}

TEST(Canvas2DTest, RectanglesLandScaledWithColoursClampedAndBatchTogether) {
    Canvas2D canvas;
    canvas.setTargetSize(1920, 1080);
    canvas.fillRect({100, 50, 200, 40}, {2, 0.5f, -1, 1});
    canvas.fillRect({0, 0, 10, 10}, Color::white());
    ASSERT_EQ(canvas.batches().size(), 1u);
    EXPECT_EQ(canvas.batches()[0].vertexCount, 12u);
    EXPECT_EQ(canvas.batches()[0].texture, nullptr);
    // Of a quad's six vertices, 0 is the bottom left and 2 the top right. At scale 1.5 the right
    // edge is (100 + 200) * 1.5 = 450 and the top (50 + 40) * 1.5 = 135.
    const CanvasVertex& bottomLeft = canvas.vertices()[0];
    const CanvasVertex& topRight = canvas.vertices()[2];
    EXPECT_FLOAT_EQ(bottomLeft.x, 150);
    EXPECT_FLOAT_EQ(bottomLeft.y, 75);
    EXPECT_FLOAT_EQ(topRight.x, 450);
    EXPECT_FLOAT_EQ(topRight.y, 135);
    EXPECT_EQ(bottomLeft.rgba[0], 255);
    EXPECT_EQ(bottomLeft.rgba[1], 128);
    EXPECT_EQ(bottomLeft.rgba[2], 0);

    canvas.clear();
    EXPECT_TRUE(canvas.vertices().empty());
    EXPECT_TRUE(canvas.batches().empty());
}

TEST(Canvas2DTest, CommandsThatAreNeverDrawnDoNotPileUpForever) {
    Canvas2D canvas;
    Log::Capture log;
    // Ten quads more than the limit holds are added without a clear. Fewer than 100 vertices
    // remain, so reaching the limit empties the list and drawing carries on, with a single
    // warning.
    for (std::size_t i = 0; i < Canvas2D::kMaxVertices / 6 + 10; ++i)
        canvas.fillRect({0, 0, 1, 1}, Color::white());
    EXPECT_LT(canvas.vertices().size(), 100u);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST(Canvas2DTest, ImagesAndClipsStartNewBatchesAndImagesMapTheirTopRow) {
    Canvas2D canvas;
    auto sprite = std::make_shared<const Image>(4, 2, Rgba8{10, 20, 30, 255});
    canvas.fillRect({0, 0, 10, 10}, Color::white());
    canvas.drawImage(sprite, {20, 20, 40, 20}, Color::white(), {0, 0, 0.5f, 1});
    canvas.drawImage(sprite, {70, 20, 40, 20});
    canvas.pushClip({0, 0, 100, 100});
    canvas.pushClip({50, 50, 100, 100});
    canvas.fillRect({0, 0, 300, 300}, Color::black());
    canvas.popClip();
    canvas.popClip();
    canvas.fillRect({0, 0, 5, 5}, Color::black());
    const auto& b = canvas.batches();
    // The batches are the plain fill, the two images together, the clipped fill and the last fill.
    // Nested clips intersect, so the inner one is 50 to 100 both ways, and popping both adds no
    // batch of its own.
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[1].texture, sprite);
    EXPECT_EQ(b[1].vertexCount, 12u);
    EXPECT_TRUE(b[2].clipped);
    EXPECT_EQ(b[2].clip, (PixelRect{50, 50, 50, 50}));
    EXPECT_FALSE(b[3].clipped);
    // The sprite's top-left corner carries v = 0, its bottom edge v = 1, and the uv rect's width.
    const CanvasVertex& topLeft = canvas.vertices()[b[1].firstVertex + 5];
    const CanvasVertex& bottomRight = canvas.vertices()[b[1].firstVertex + 1];
    EXPECT_FLOAT_EQ(topLeft.y, 40);
    EXPECT_FLOAT_EQ(topLeft.v, 0);
    EXPECT_FLOAT_EQ(bottomRight.u, 0.5f);
    EXPECT_FLOAT_EQ(bottomRight.v, 1);
}

TEST(Canvas2DTest, TextDrawsOneQuadPerVisibleGlyphInItsTagColour) {
    Canvas2D canvas;
    TextStyle style;
    style.size = 30;
    canvas.drawText("<color=#00FF00FF>Go</color> go", {0, 0, 400, 100}, style);
    ASSERT_EQ(canvas.batches().size(), 1u);
    const auto& batch = canvas.batches()[0];
    ASSERT_NE(batch.texture, nullptr);
    // The four letters of "Go go" give quads and the space gives none, so vertex 12 begins the
    // third letter, after the closing tag.
    EXPECT_EQ(batch.vertexCount, 4u * 6);
    const auto& v = canvas.vertices();
    EXPECT_EQ(v[0].rgba[0], 0);
    EXPECT_EQ(v[0].rgba[1], 255);
    EXPECT_EQ(v[12].rgba[0], 255);
    // Glyph boxes sit inside the box, below its top edge.
    for (const CanvasVertex& x : v) {
        EXPECT_GE(x.x, 0);
        EXPECT_LE(x.y, 100);
    }
    canvas.setTargetSize(2560, 1440);
    // Clearing puts the new glyph's quad at vertex 0 again, which the two height readings rely on.
    canvas.clear();
    canvas.drawText("G", {0, 0, 400, 100}, style);
    const float bigHeight = canvas.vertices()[2].y - canvas.vertices()[0].y;
    canvas.setTargetSize(1280, 720);
    canvas.clear();
    canvas.drawText("G", {0, 0, 400, 100}, style);
    EXPECT_NEAR(bigHeight, 2 * (canvas.vertices()[2].y - canvas.vertices()[0].y), 2);
}

}  // namespace
}  // namespace skid
