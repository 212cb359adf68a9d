/*
 * Drives SceneLoader over a temporary project on disk whose two identical scenes each hold one
 * object that counts its frames. loadScene and loadSceneAsync only ask for a change; the switch
 * happens in loader->update(), which frame() calls once the active scene has run. The tests cover
 * a load held back at 0.9, an immediate load that waits for the frame to end, and requests that
 * are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/SceneLoader.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/ScratchDirectory.hpp"

namespace skid::test {
namespace {

// Each loaded scene builds its own counter, so frames restarts at 0 after a switch.
class FrameCounter : public Component {
    SKID_COMPONENT(FrameCounter)
    int frames = 0;
    void onFrame() override { ++frames; }
};

class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = scratch.path();
        std::filesystem::create_directories(root / "scenes");
        write("build.json", R"({"scenes": ["Title", "Menu"]})");
        const char* scene = R"({"objects": [{"name": "Counter", "components": [{"type": "FrameCounter"}]}]})";
        write("scenes/Title.json", scene);
        write("scenes/Menu.json", scene);
        // The scene files name this component as a string, so the registry has to know it before a
        // scene is built.
        registry.registerType<FrameCounter>();
        assets = std::make_unique<AssetLibrary>(context, registry, root);
        // List order gives the build index: Title is 0 and Menu is 1.
        assets->loadBuildOrder();
        loader = std::make_unique<SceneLoader>(*assets);
    }
    void TearDown() override {
        // The loader was built on *assets, so it goes first.
        loader.reset();
        assets.reset();
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    // Needs an active scene that holds "Counter"; no step of the chain is checked for null.
    FrameCounter* counter() { return loader->activeScene()->find("Counter")->getComponent<FrameCounter>(); }
    // One frame of the running scene followed by the loader's end-of-frame work, as the main loop does.
    void frame() {
        loop.runFrame(*loader->activeScene(), 1.0f / 60);
        loader->update();
    }

    skid::test::ScratchDirectory scratch;
    std::filesystem::path root;
    EngineContext context;
    ComponentRegistry registry;
    FrameLoop loop{context};
    std::unique_ptr<AssetLibrary> assets;
    std::unique_ptr<SceneLoader> loader;
};

TEST_F(SceneLoaderTest, HeldBackLoadStaysAtExactlyNineTenthsWhileTheOldSceneRuns) {
    ASSERT_TRUE(loader->loadScene(0));
    loader->update();
    ASSERT_EQ(loader->activeSceneName(), "Title");
    // A Ref can be tested after its scene is gone, where a raw pointer would dangle.
    Ref<FrameCounter> title = counter();

    auto load = loader->loadSceneAsync("Menu");
    ASSERT_TRUE(load);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_FALSE(loader->isSceneLoaded("Menu"));
    EXPECT_EQ(title->frames, 5) << "the old scene keeps running frames";

    load->setAllowSceneActivation(true);
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(loader->activeSceneName(), "Menu");
    EXPECT_EQ(loader->activeSceneBuildIndex(), 1);
    EXPECT_TRUE(loader->isSceneLoaded("Menu"));
    EXPECT_FALSE(title) << "everything of the old scene reads empty";
}

TEST_F(SceneLoaderTest, ImmediateLoadSwitchesAtTheEndOfTheFrame) {
    loader->loadScene("Title");
    loader->update();
    Ref<FrameCounter> title = counter();
    ASSERT_TRUE(loader->loadScene(1));
    EXPECT_EQ(loader->activeSceneName(), "Title") << "the current frame finishes first";
    frame();
    EXPECT_EQ(loader->activeSceneName(), "Menu");
    EXPECT_FALSE(title);
    // The switch came after the previous frame had run, so this is the first frame Menu counts.
    frame();
    EXPECT_EQ(counter()->frames, 1);
}

TEST_F(SceneLoaderTest, UnknownScenesAreRefusedWithALogLine) {
    Log::Capture capture;
    EXPECT_FALSE(loader->loadScene("Nowhere"));
    EXPECT_FALSE(loader->loadScene(7));
    EXPECT_FALSE(loader->loadSceneAsync("../Escape"));
    EXPECT_TRUE(capture.contains("Nowhere"));
    // Refusals leave the loader as it was, here with no scene at all.
    EXPECT_EQ(loader->activeScene(), nullptr);
}

}  // namespace
}  // namespace skid::test
