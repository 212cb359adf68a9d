/*
 * Draws the race fixture through a real OpenGL context and checks the captured pixels, the draw
 * statistics and the saved images. The fixture class opens the window and hands the renderer to
 * the test world; each frame then runs the world, paints a small UI on the canvas and ends the
 * frame. Probe points use screen coordinates from the bottom-left, while image rows count from the
 * top, so screenPixel converts between them. A last test runs the same scene with a renderer that
 * was never given a window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/FrameLoop.hpp"
#include "platform/engine/Log.hpp"
#include "platform/render/GlProgram.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SceneScreenshot.hpp"
#include "support/TestWorld.hpp"

namespace skid {
namespace {

namespace fs = std::filesystem;

bool openWindow(Renderer& r, int w = 1280, int h = 720) {
    WindowOptions o;
    o.width = w;
    o.height = h;
    o.vsync = false;
    o.allowOffscreen = true;
    return r.startWindowed(o);
}

// The largest difference over red, green and blue; alpha is ignored.
int channelDistance(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixel of the capture at screen coordinates from the bottom-left.
Rgba8 screenPixel(const Image& img, float x, float y) {
    // Row 0 is the top of the image, so in a capture 720 high y = 0 reads row 719 and y = 715
    // reads row 4.
    return img.at(static_cast<int>(x), img.height() - 1 - static_cast<int>(y));
}

class RenderWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without a context the test is skipped, not failed, and the world never receives the
        // renderer.
        if (!openWindow(renderer))
            GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
        world.context().renderer = &renderer;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The order matters: the canvas is painted after the world has run and before endFrame
            // completes the picture. The UI is painted again for each frame.
            world.runFrame();
            paintUi();
            renderer.endFrame();
        }
    }
    void paintUi() {
        Canvas2D& c = renderer.canvas();
        c.fillRect(kButton, {2, 0.5f, 0, 1});
        TextStyle label;
        label.size = 28;
        label.color = Color::black();
        label.align = HAlign::Center;
        label.verticalAlign = VAlign::Middle;
        c.drawText("Start", kButton, label);
        TextStyle tagged;
        tagged.size = 40;
        c.drawText("<color=#FF0000FF>RED</color> plain", kTagBox, tagged);
    }
    fs::path outFile(const std::string& name) const { return fs::path(SKID_BINARY_DIR) / name; }

    static constexpr Rect kButton{540, 40, 200, 60};
    static constexpr Rect kTagBox{20, 600, 500, 80};
    // Declared before the world, so it is destroyed after it and the pointer held in the world's
    // context stays valid until then.
    Renderer renderer;
    test::TestWorld world;
};

TEST_F(RenderWindowTest, SplitScreenRaceFixtureDrawsItsKnownPixels) {
    test::buildRaceFixture(world.scene());
    world.start();
    frames(30);
    const Image img = renderer.captureFrame();
    ASSERT_EQ(img.width(), 1280);
    ASSERT_EQ(img.height(), 720);
    ASSERT_TRUE(img.writePng(outFile("render-fixture.png").string()));

    // Skies: each camera cleared its own half.
    EXPECT_LE(channelDistance(screenPixel(img, 600, 715), Rgba8::from(test::kLeftSky)), 1);
    // At y = 715 the probe is above the minimap, whose top edge is at 0.98 * 720, or about 705.
    EXPECT_LE(channelDistance(screenPixel(img, 700, 715), Rgba8::from(test::kRightSky)), 1);

    // The unlit marker shows its exact colour where the left camera projects its centre.
    Camera* left = world.scene().find("LeftCam")->getComponent<Camera>();
    // The marker is 0.5 deep around z = 25, so its near face is at 24.75. That is about 19 units
    // from the camera, short of the fog start at 30, so fog does not tint it.
    const Vec3 marker = left->worldToScreen({0, 2.5f, 25 - 0.25f});
    ASSERT_GT(marker.x, 0);
    ASSERT_LT(marker.x, 640);
    EXPECT_LE(channelDistance(screenPixel(img, marker.x, marker.y), Rgba8::from(test::kMarkerColor)), 2);

    // Lit boxes: the red car is red and lit (neither black nor its raw colour everywhere).
    const Vec3 car = left->worldToScreen({-1.5f, 0.3f, 10});
    // The point lies inside the car's box, which spans y 0.1 to 0.4, so its projection falls on
    // the car.
    const Rgba8 carPixel = screenPixel(img, car.x, car.y);
    EXPECT_GT(carPixel.r, 90);
    EXPECT_LT(carPixel.g, 60);

    // The two halves show different pictures.
    int differing = 0;
    // Every fourth pixel is compared with the one 640 columns to its right: 160 * 180 = 28800
    // samples, of which more than 9600 must differ by over 8.
    for (int y = 0; y < 720; y += 4)
        for (int x = 0; x < 640; x += 4)
            differing += channelDistance(img.at(x, y), img.at(x + 640, y)) > 8;
    EXPECT_GT(differing, 160 * 180 / 3);

    // Minimap: its own background, with the bright route line somewhere inside.
    Camera* map = world.scene().find("MinimapCam")->getComponent<Camera>();
    const PixelRect mr = map->pixelRect();
    // The clear colour 0.05, 0.05, 0.08 times 255 rounds to 13, 13, 20. Two pixels in from the
    // corner avoids the border.
    EXPECT_LE(channelDistance(screenPixel(img, mr.x + 2, mr.y + 2), Rgba8{13, 13, 20, 255}), 1);
    // The line runs from white to yellow, so red and green stay high along it while blue drops;
    // blue is therefore not tested.
    int bright = 0;
    for (int y = mr.y; y < mr.y + mr.height; ++y)
        for (int x = mr.x; x < mr.x + mr.width; ++x)
            bright += screenPixel(img, x, y).r > 200 && screenPixel(img, x, y).g > 200;
    EXPECT_GT(bright, 100);

    // The button: colour above 1 clamps to full red.
    EXPECT_LE(channelDistance(screenPixel(img, 545, 45), Rgba8{255, 128, 0, 255}), 1);
    // The button itself has red at 255, so a low red value can only come from the black text.
    int dark = 0;
    for (int y = 40; y < 100; ++y)
        for (int x = 540; x < 740; ++x)
            dark += screenPixel(img, x, y).r < 60;
    EXPECT_GT(dark, 100) << "the label's dark glyphs";

    // Tagged text: red glyphs for the tagged word, no red in the plain word after it.
    const TextLayoutResult layout = renderer.canvas().layoutText("RED plain", kTagBox, TextStyle{40});
    // The same words are laid out without tags to find where "plain" begins. A space places no
    // glyph, so glyph 3 is the 'p', and 2 pixels are taken off for soft edges.
    const float split = layout.glyphs[3].x - 2;
    int red = 0, redAfter = 0, white = 0;
    for (int y = 600; y < 680; ++y) {
        for (int x = 20; x < 400; ++x) {
            const Rgba8 p = screenPixel(img, x, y);
            const bool isRed = p.r > 200 && p.g < 80 && p.b < 80;
            (x < split ? red : redAfter) += isRed;
            white += x > split && p.r > 220 && p.g > 220 && p.b > 220;
        }
    }
    EXPECT_GT(red, 150);
    EXPECT_EQ(redAfter, 0);
    EXPECT_GT(white, 150);
}

// Views of one sky that tile the frame share one clear of the whole target; each half must still
// show its sky, its depth-tested scene and the minimap over it.
TEST_F(RenderWindowTest, SplitViewsOfOneSkyAreClearedTogether) {
    test::buildRaceFixture(world.scene());
    world.scene().find("RightCam")->getComponent<Camera>()->backgroundColor = test::kLeftSky;
    world.start();
    frames(3);
    // The two halves count as tiling; the minimap behind them in the list has its own colour and
    // is cleared separately.
    ASSERT_EQ(renderer.lastFrame().passesTilingTheFrame(), 2u);
    const Image img = renderer.captureFrame();
    for (float x : {600.0f, 700.0f})
        EXPECT_LE(channelDistance(screenPixel(img, x, 715), Rgba8::from(test::kLeftSky)), 1) << x;
    // Index 0 counts the left half and index 1 the right, chosen by x / 640.
    int red[2] = {0, 0};
    for (int y = 0; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2)
            red[x / 640] += img.at(x, y).r > 90 && img.at(x, y).g < 60 && img.at(x, y).b < 60;
    EXPECT_GT(red[0], 100) << "the left view draws the red car over its cleared depth";
    EXPECT_GT(red[1], 100) << "so does the right one";
    const PixelRect mr = world.scene().find("MinimapCam")->getComponent<Camera>()->pixelRect();
    EXPECT_LE(channelDistance(screenPixel(img, mr.x + 2, mr.y + 2), Rgba8{13, 13, 20, 255}), 1);
}

TEST_F(RenderWindowTest, StaticGeometryIsBatchedIntoFewDrawCalls) {
    test::buildRaceFixture(world.scene());
    world.start();
    frames(2);
    const RenderStats s = renderer.lastFrameStats();
    // Left view, right view and minimap.
    EXPECT_EQ(s.passes, 3);
    // 16 static pieces, 3 moving boxes, shadows, particles, a line and the canvas.
    EXPECT_LT(s.drawCalls, 40);
    EXPECT_GT(s.triangles, 100);
}

TEST_F(RenderWindowTest, CaptureFollowsTheRenderSizeAndScreenshotsAreWritten) {
    test::buildRaceFixture(world.scene());
    world.start();
    renderer.setRenderSize(640, 360);
    frames(1);
    EXPECT_EQ(renderer.captureFrame().width(), 640);
    EXPECT_EQ(renderer.captureFrame().height(), 360);
    // Zero by zero goes back to the window's size. No frame is drawn before the screenshot, so the
    // saved picture is still the 640 wide one.
    renderer.setRenderSize(0, 0);

    const fs::path dir = outFile("render-shots");
    // With the folder gone, saving has to create it, and no picture from an earlier run can be
    // mistaken for this one.
    fs::remove_all(dir);
    const std::string saved = renderer.saveScreenshot(dir.string());
    ASSERT_FALSE(saved.empty());
    const auto back = Image::load(saved);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width(), 640);

    ScreenshotOptions o;
    o.frames = 4;
    o.width = 800;
    o.height = 450;
    o.path = outFile("render-scene-shot.png").string();
    ASSERT_TRUE(renderSceneToPng(renderer, world.scene(), o));
    const auto shot = Image::load(o.path);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), 800);
    EXPECT_EQ(shot->height(), 450);
    EXPECT_EQ(renderer.screenWidth(), 1280) << "the window's size applies again afterwards";
}

TEST_F(RenderWindowTest, ABrokenShaderIsALogLineNotACrash) {
    Log::Capture log;
    GlProgram p;
    // The fragment shader is valid, so the undeclared name in the vertex shader is what makes the
    // build fail.
    EXPECT_FALSE(p.build("broken", "#version 330 core\nvoid main() { gl_Position = nonsense; }\n",
                         "#version 330 core\nout vec4 c; void main() { c = vec4(1); }\n"));
    EXPECT_FALSE(p.valid());
    EXPECT_TRUE(log.contains("did not compile"));
    // OpenGL ignores uniform writes to location -1, so setting a uniform on a failed program does
    // nothing.
    EXPECT_EQ(p.uniform("uModel"), -1);
}

// A plain test without the window fixture, so it also runs where no OpenGL context can be created.
TEST(RenderHeadlessTest, HeadlessRendererDrawsNothingAndSaysSo) {
    Renderer renderer;
    test::TestWorld world;
    world.context().renderer = &renderer;
    test::buildRaceFixture(world.scene());
    world.start();
    world.runFrames(2);
    renderer.endFrame();
    EXPECT_TRUE(renderer.isHeadless());
    EXPECT_TRUE(renderer.captureFrame().empty());
    EXPECT_EQ(renderer.lastFrame().passCount, 0u);
    Log::Capture log;
    EXPECT_FALSE(renderer.writePng((fs::path(SKID_BINARY_DIR) / "never.png").string()));
    ScreenshotOptions o;
    o.path = (fs::path(SKID_BINARY_DIR) / "never.png").string();
    EXPECT_FALSE(renderSceneToPng(renderer, world.scene(), o));
    EXPECT_TRUE(log.contains("headless"));
    // Both failed writes used this path, so one check covers them.
    EXPECT_FALSE(fs::exists(o.path));
}

}  // namespace
}  // namespace skid
