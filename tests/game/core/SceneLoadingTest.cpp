/*
 * Checks how one scene gives way to another: by the title page's timer, by a reload and by build
 * number. Small scene files are written to a scratch directory, read through the asset library and
 * opened by the scene loader, while the tests step the frames by hand. A load asked for during a
 * frame takes effect in the loader's update at its end, so the tests run frames before they look
 * at the active scene. The settings store, the ads and the loader are shared through one engine
 * context that holds plain pointers to what the fixture owns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTypes.hpp"
#include "core/InitPage.hpp"
#include "core/LoadAScene.hpp"
#include "platform/ads/AdListener.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace core_test {
namespace {

// Keeps the placement of each ad that starts, in order, so a test can tell both that an ad was
// shown and that none was.
struct AdRecorder : skid::AdListener {
    std::vector<std::string> started;
    void OnAdsReady(const std::string&) override {}
    void OnAdsDidError(const std::string&) override {}
    void OnAdsDidStart(const std::string& placementId) override { started.push_back(placementId); }
    void OnAdsDidFinish(const std::string&, skid::ShowResult) override {}
};

// A build of three scene files: the title page, the menu and a track, each with a scene-loading
// control; the main loop's frame is the scene's frame, the ads' update and the loader's switch.
class SceneLoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = scratch.path();
        std::filesystem::create_directories(root / "scenes");
        // The order of this list gives the build numbers the tests use: Title is 0, Menu 1 and
        // Track_01 2.
        write("build.json", R"({"scenes": ["Title", "Menu", "Track_01"]})");
        writeTitle(false);
        for (const char* scene : {"Menu", "Track_01"})
            write(std::string("scenes/") + scene + ".json",
                  R"({"objects": [{"name": "Buttons", "components": [{"type": "LoadAScene"}]}]})");
        registerCoreTypes(registry);
        assets = std::make_unique<skid::AssetLibrary>(context, registry, root);
        assets->loadBuildOrder();
        loader = std::make_unique<skid::SceneLoader>(*assets);
        context.store = store.get();
        context.loader = loader.get();
        context.ads = &ads;
        ads.setScripted(true);
        ads.initialise("skidline", true);
        // The default placement is ready from the start, so a test that sees no ad knows that none
        // was asked for.
        ads.scriptReady(skid::AdService::kDefaultPlacement, true);
        ads.addListener(adRecorder);
    }
    void TearDown() override {
        // The loader was built on the library, so it goes first; both go while the store, the ads
        // and the context still exist.
        loader.reset();
        assets.reset();
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    void writeTitle(bool erase) {
        write("scenes/Title.json",
              std::string(R"({"objects": [{"name": "Title", "components": [{"type": "InitPage",
            "fields": {"WaitDuration": 0.5, "ForceSettingsInitialization": )") +
                  (erase ? "true" : "false") + "}}]}]}");
    }
    // loadScene only files the request; the update makes the switch, so the scene is active on
    // return without a frame having run.
    void open(const std::string& scene) {
        ASSERT_TRUE(loader->loadScene(scene));
        loader->update();
    }
    // The loader comes last so that a scene is not replaced in the middle of its own frame.
    void frame() {
        loop.runFrame(*loader->activeScene(), 1.0f / 60);
        ads.update(1.0f / 60);
        loader->update();
    }
    void frames(int n) {
        // Stops early when no scene is active, since frame() dereferences it.
        for (int i = 0; i < n && loader->activeScene(); ++i)
            frame();
    }
    LoadAScene& buttons() { return *loader->activeScene()->find("Buttons")->getComponent<LoadAScene>(); }

    skid::test::ScratchDirectory scratch;
    std::filesystem::path root;
    std::unique_ptr<skid::SettingsStore> store = skid::SettingsStore::openInMemory();
    skid::EngineContext context;
    skid::ComponentRegistry registry;
    skid::FrameLoop loop{context};
    skid::AdService ads;
    AdRecorder adRecorder;
    std::unique_ptr<skid::AssetLibrary> assets;
    std::unique_ptr<skid::SceneLoader> loader;
};

TEST_F(SceneLoadingTest, TitlePageWaitsThenMarksTheMenuAsNotAfterARaceAndLoadsIt) {
    for (bool erase : {false, true}) {
        SCOPED_TRACE(erase ? "erase switch on" : "erase switch off");
        writeTitle(erase);
        assets = std::make_unique<skid::AssetLibrary>(context, registry, root);
        assets->loadBuildOrder();
        loader = std::make_unique<skid::SceneLoader>(*assets);
        // The context still points at the previous loader, which the line above destroyed.
        context.loader = loader.get();
        // Starting from 1 makes a later 0 the title page's doing; the other two keys show whether
        // the erase switch cleared the store.
        store->setInt("WeAreOnTrack", 1);
        store->setString("PP_1_Desktop_Left", "A");
        store->setString("Track_01_Lead", "Ann,1000,,1000,");

        open("Title");
        EXPECT_EQ(store->hasKey("PP_1_Desktop_Left"), !erase) << "erased before the menu opens";
        EXPECT_EQ(store->hasKey("Track_01_Lead"), !erase);
        // The wait of 0.5 s is 30 frames of 1/60 s; the two frames that follow reach 31/60 s,
        // which leaves one to spare for rounding.
        frames(29);  // 29/60 s: still waiting
        EXPECT_EQ(loader->activeSceneName(), "Title");
        // With the switch on, the key itself is gone and reads as 0; otherwise the 1 must survive
        // until the wait is over.
        EXPECT_EQ(store->getInt("WeAreOnTrack"), erase ? 0 : 1);
        frames(2);
        EXPECT_EQ(loader->activeSceneName(), "Menu");
        EXPECT_EQ(loader->activeSceneBuildIndex(), 1);
        // A missing key also reads as 0, so this check is what proves that the 0 was written.
        EXPECT_TRUE(store->hasKey("WeAreOnTrack"));
        EXPECT_EQ(store->getInt("WeAreOnTrack"), 0);
        EXPECT_EQ(store->hasKey("PP_1_Desktop_Left"), !erase);
    }
}

TEST_F(SceneLoadingTest, ReloadRestartsTheTrackAndShowsTheDefaultAdOutsideTheTitle) {
    open("Track_01");
    // The reference turns false once its object is destroyed, which tells a real reload from a
    // scene left in place under the same name.
    skid::Ref<LoadAScene> old = &buttons();
    old->ReloadAScene();
    frames(2);
    EXPECT_FALSE(old) << "the old track is gone";
    EXPECT_EQ(loader->activeSceneName(), "Track_01");
    EXPECT_TRUE(loader->activeScene()->find("Buttons"));
    EXPECT_EQ(adRecorder.started,
              (std::vector<std::string>{std::string(skid::AdService::kDefaultPlacement)}));

    // On the title scene (build number 0) the reload shows no ad.
    open("Title");
    // The title file has no "Buttons" object, so the control is added to the running scene.
    loader->activeScene()->createObject("Buttons").addComponent<LoadAScene>().ReloadAScene();
    frames(2);
    EXPECT_EQ(loader->activeSceneName(), "Title");
    EXPECT_EQ(adRecorder.started.size(), 1u);
}

TEST_F(SceneLoadingTest, LoadByNumberReplacesTheSceneAndAnUnknownNumberIsLogged) {
    open("Track_01");
    skid::Log::Capture log;
    // The build's numbers end at 2, so 7 must leave the track running and only log.
    buttons().LoadASceneWithThisNumber(7);
    frames(2);
    EXPECT_EQ(loader->activeSceneName(), "Track_01");
    EXPECT_TRUE(log.contains("Zorvel : Cannot load the scene number 7"));

    // Calls the method by its name with 1 as the argument, which is the menu's build number.
    loader->activeScene()->sendMessage(*loader->activeScene()->find("Buttons"), "LoadASceneWithThisNumber",
                                       1);
    frames(2);
    EXPECT_EQ(loader->activeSceneName(), "Menu");
    EXPECT_TRUE(adRecorder.started.empty());
}

}  // namespace
}  // namespace core_test
