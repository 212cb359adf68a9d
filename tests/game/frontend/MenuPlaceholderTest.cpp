// The placeholder menu writes the stored choices exactly as the real menu will.
#include <gtest/gtest.h>

#include "core/GameTypes.hpp"
#include "frontend/MenuPlaceholder.hpp"
#include "platform/app/PlatformTypes.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"

namespace {

// Loads the menu scene without input devices or a frame loop; the tests start the scene and run
// its frame themselves. The member order matters: the library takes the context and the registry,
// so it comes after them, and the scene comes last so that it is destroyed first.
class MenuPlaceholderTest : public ::testing::Test {
  protected:
    MenuPlaceholderTest() {
        skid::registerPlatformTypes(registry);
        registerGameTypes(registry);
        context.store = store.get();
    }
    // Clicks the button directly, with no focus or key. A failed assertion leaves only this
    // helper, so the calling test still runs on.
    void click(const std::string& name) {
        skid::SceneObject* o = scene->find(name);
        ASSERT_NE(o, nullptr) << name;
        o->getComponent<skid::Button>()->click();
    }

    std::unique_ptr<skid::SettingsStore> store = skid::SettingsStore::openInMemory();
    skid::EngineContext context;
    skid::ComponentRegistry registry;
    skid::AssetLibrary assets{context, registry, std::filesystem::path(SKID_SOURCE_DIR) / "assets"};
    std::unique_ptr<skid::Scene> scene;
};

TEST_F(MenuPlaceholderTest, ButtonsStoreTheChoicesTheTrackSceneReads) {
    store->setInt("WeAreOnTrack", 1);
    scene = assets.loadScene("Menu").scene;
    ASSERT_TRUE(scene);
    scene->start();
    scene->frame();
    EXPECT_EQ(store->getInt("WeAreOnTrack"), 0);
    // Btn_Car is there twice because each click moves one car on: 0, 1, 2.
    for (const char* b : {"Btn_TimeTrial", "Btn_TwoPlayers", "Btn_Expert", "Btn_Car", "Btn_Car"})
        click(b);
    click("Btn_Track_Harbour");
    EXPECT_EQ(store->getString("Which_GameMode"), "TimeTrial");
    EXPECT_EQ(store->getInt("HowManyPlayers"), 2);
    EXPECT_EQ(store->getInt("DifficultyChoise"), 2);
    EXPECT_EQ(store->getInt("Player_0_CarLastSelection"), 2) << "two presses from the first car";
    // Slot 2 gets car 2, the very car the player has picked: the CPU cars are not kept apart from
    // his.
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_EQ(store->getInt(RaceChoices::carKey(slot)), slot) << "CPU cars take the catalogue in order";
    EXPECT_EQ(store->getInt("LastTableLoaded"), 0);
}

TEST_F(MenuPlaceholderTest, OpensWithTheLastStoredChoicesAndWrapsTheCarList) {
    RaceChoices last;
    last.mode = "TimeTrial";
    // Car 3 is the last in the list, so a single click below is enough to show the wrap to 0.
    last.cars[0] = 3;
    last.store(*store);
    scene = assets.loadScene("Menu").scene;
    ASSERT_TRUE(scene);
    scene->start();
    scene->frame();
    auto* menu = scene->find("MenuController")->getComponent<MenuPlaceholder>();
    EXPECT_EQ(menu->choices().mode, "TimeTrial");
    EXPECT_EQ(menu->txt_Choices->text, "TimeTrial   1 player   Easy   Bolt");
    click("Btn_Car");
    EXPECT_EQ(menu->choices().cars[0], 0) << "past the last car comes the first";
}

}  // namespace
