// The options and controls pages in a real window: the volume slider's level is stored and reaches
// the audio output, a validated resolution reaches the window, and the controls page waits for a
// key. The pictures are kept as options-page.png and remap-waiting.png in the build directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/ShippedGame.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace {

// Distinct colours in a picture, counted coarsely: a blank or single-colour frame has one or two.
int coarseColours(const skid::Image& img) {
    std::vector<bool> seen(4096);
    int n = 0;
    for (int y = 0; y < img.height(); y += 4) {
        for (int x = 0; x < img.width(); x += 4) {
            const skid::Rgba8 c = img.at(x, y);
            const int key = (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4);
            if (!seen[key]) {
                seen[key] = true;
                ++n;
            }
        }
    }
    return n;
}

TEST(OptionsWindowTest, VolumeAndResolutionReachTheDevicesAndTheControlsPageWaitsForAKey) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    skid::test::ScratchDirectory data;
    const std::unique_ptr<skid::GameApp> shipped = makeShippedGame(data.path(), false);
    ASSERT_TRUE(shipped);
    skid::GameApp& game = *shipped;
    if (game.isHeadless())
        GTEST_SKIP() << "no GL context here (run the suite through tools/test, which starts Xvfb)";
    ASSERT_TRUE(game.loader().loadScene("Menu"));
    game.runHeadless(5);
    skid::Scene& menu = *game.loader().activeScene();
    auto press = [&](const char* control) {
        skid::SceneObject* o = menu.find(control);
        ASSERT_NE(o, nullptr) << control;
        o->getComponent<skid::Button>()->click();
        game.runHeadless(5);
    };
    press("Btn_Options");

    skid::Slider* volume = menu.find("Slider_Volume")->getComponent<skid::Slider>();
    volume->setValue(0.3f);
    EXPECT_FLOAT_EQ(game.store().getFloat("GlobalVolume"), 0.3f);
    EXPECT_FLOAT_EQ(game.context().audio->masterVolume(), 0.3f);
    if (const auto output = game.context().audio->backend().outputVolume())
        EXPECT_FLOAT_EQ(*output, 0.3f) << "the output device's own gain";

    // Step to another size where the display offers one, then apply it.
    skid::Application& app = game.application();
    const std::vector<skid::Resolution> modes = app.resolutions();
    ASSERT_FALSE(modes.empty());
    press("Btn_ResolutionMore");
    const std::string shown = menu.find("Txt_Resolution")->getComponent<skid::Text>()->text;
    press("Btn_ResolutionApply");
    game.runHeadless(5);
    const skid::Resolution now = app.currentResolution();
    EXPECT_EQ(std::to_string(now.width) + "x" + std::to_string(now.height), shown);
    EXPECT_TRUE(app.isFullscreen());
    EXPECT_EQ(game.store().getInt("ScreenWidth"), now.width);
    EXPECT_EQ(game.renderer().screenWidth(), now.width) << "the frame is drawn at the window's size";

    const std::filesystem::path dir(SKID_BINARY_DIR);
    ASSERT_TRUE(game.renderer().writePng((dir / "options-page.png").string()));
    EXPECT_GT(coarseColours(game.renderer().captureFrame()), 4) << "the page is drawn";

    press("Btn_Controls");
    menu.find("EventSystem")->getComponent<skid::MenuFocus>()->setSelected(menu.find("Btn_Acceleration_J1"));
    // Enter pressed and released between two frames, as a quick tap arrives.
    skid::FrameLoop loop(game.context());
    game.input().beginFrame(1.0f / 60);
    game.input().setKey(skid::KeyId::Return, true);
    game.input().setKey(skid::KeyId::Return, false);
    loop.runFrame(menu, 1.0f / 60);
    game.renderer().endFrame();
    game.runHeadless(5);
    EXPECT_EQ(menu.find("Btn_Acceleration_J1")->findChild("txt")->getComponent<skid::Text>()->text,
              "press key");
    ASSERT_TRUE(game.renderer().writePng((dir / "remap-waiting.png").string()));
}

}  // namespace
