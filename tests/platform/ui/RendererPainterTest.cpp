/*
 * Runs the UI against a real Renderer and SpriteLibrary, and checks sprite lookup, what reaches
 * the canvas and how pointer positions are scaled. The fixture hands the renderer and the library
 * to the world before a test starts the scene; the drawing tests then clear the canvas and run one
 * frame, so that they count that frame's output alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiTestWorld.hpp"
#include "platform/engine/Log.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/SpriteLibrary.hpp"
#include "platform/ui/Text.hpp"

namespace skid::test {
namespace {

TEST(SpriteLibrary, SpritesComeFromCodeOrFromTheFolderAndMissingOnesLogOnce) {
    const auto dir = std::filesystem::path(SKID_BINARY_DIR) / "sprite-library-test";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(Image(64, 32, {255, 0, 0, 255}).writePng((dir / "track_1.png").string()));
    SpriteLibrary sprites;
    sprites.setDirectory(dir);
    sprites.add("made", Image(8, 4));
    EXPECT_EQ(sprites.size("made"), (Vec2{8, 4}));
    EXPECT_EQ(sprites.size("track_1"), (Vec2{64, 32}));
    Log::Capture log;
    EXPECT_FALSE(sprites.size("nope"));
    EXPECT_FALSE(sprites.size("nope"));
    EXPECT_FALSE(sprites.size("../track_1"));
    // Three failed lookups give two warnings: the repeated "nope" is silent the second time, and
    // "../track_1" is a name of its own.
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    std::filesystem::remove_all(dir);
}

class RendererPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.world.context().renderer = &renderer;
        sprites.add("logo", Image(200, 100, {255, 255, 255, 255}));
        ui.ui().setSprites(&sprites);
    }
    std::size_t texturedBatches() {
        std::size_t n = 0;
        for (const auto& b : renderer.canvas().batches())
            n += b.texture && b.vertexCount > 0 ? 1 : 0;
        return n;
    }
    // The renderer and the library are declared before ui, which holds pointers to them, so they
    // are destroyed after it.
    Renderer renderer;
    SpriteLibrary sprites;
    UiTestWorld ui;
};

TEST_F(RendererPainterTest, WidgetsDrawIntoTheCanvasAndSizesComeFromTheLibrary) {
    Picture& logo = ui.widget("Logo", {100, 100}, {10, 10}).addComponent<Picture>();
    logo.sprite = "logo";
    ui.start();
    ASSERT_TRUE(logo.setNativeSize());
    EXPECT_EQ(logo.object().getComponent<UiRect>()->size, (Vec2{200, 100}));
    renderer.canvas().clear();
    ui.frame();
    EXPECT_EQ(texturedBatches(), 1u);
}

TEST_F(RendererPainterTest, MissingSpriteStillDrawsAPanel) {
    Log::Capture log;
    ui.widget("Thumb", {100, 100}, {50, 50}).addComponent<Picture>().sprite = "absent";
    ui.start();
    renderer.canvas().clear();
    ui.frame();
    EXPECT_EQ(texturedBatches(), 0u);
    // No textured batch but some vertices: the picture is drawn as plain geometry in place of its
    // sprite.
    EXPECT_FALSE(renderer.canvas().vertices().empty());
}

TEST_F(RendererPainterTest, PointersAreMeasuredInTheRenderersScreen) {
    renderer.startHeadless(1920, 1080);
    ui.button("Play", {100, 100});
    ui.start();
    // At 1920x1080 the canvas is scaled by 1.5, so 180 pixels from the left and bottom is canvas
    // point (120, 120), inside Play. Read as 1280x720 pixels, the click would miss.
    ui.script.click(1, 180, 1080 - 180);
    ui.runThrough(2);
    EXPECT_EQ(ui.calls(), std::vector<std::string>{"Say:Play"});
}

}  // namespace
}  // namespace skid::test
