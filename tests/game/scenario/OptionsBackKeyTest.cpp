// Escape leaves the options page for the first page, as on the other menu pages, and leaves the
// controls page it opens alone: that page reads Escape as "cancel the key wait".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ShippedGame.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/devices/ScriptedInput.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/ui/Button.hpp"

namespace {

using skid::KeyId;

class OptionsBackKeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = makeShippedGame(data.path());
        ASSERT_TRUE(game);
        script = std::make_unique<skid::ScriptedInput>(game->input());
        game->setScriptedInput(script.get());
        ASSERT_TRUE(game->loader().loadScene("Menu"));
        game->runHeadless(5);
    }
    void TearDown() override { game->setScriptedInput(nullptr); }

    skid::Scene& scene() { return *game->loader().activeScene(); }
    bool shown(const char* page) { return scene().find(page) != nullptr; }
    void press(const char* control) {
        skid::SceneObject* o = scene().find(control);
        ASSERT_NE(o, nullptr) << control;
        o->getComponent<skid::Button>()->click();
        game->runHeadless(3);
    }
    void tap(KeyId key) {
        script->tap(script->frame(), key);
        game->runHeadless(3);
    }

    skid::test::ScratchDirectory data;
    std::unique_ptr<skid::GameApp> game;
    std::unique_ptr<skid::ScriptedInput> script;
};

TEST_F(OptionsBackKeyTest, EscapeOnTheOptionsPageGoesBackToTheFirstPage) {
    press("Btn_Options");
    ASSERT_TRUE(shown("Page_Options"));
    tap(KeyId::Escape);
    EXPECT_FALSE(shown("Page_Options"));
    EXPECT_TRUE(shown("Page_Main"));
}

TEST_F(OptionsBackKeyTest, EscapeOnTheControlsPageStaysThere) {
    press("Btn_Options");
    press("Btn_Controls");
    ASSERT_TRUE(shown("Page_Remap"));
    tap(KeyId::Escape);
    EXPECT_TRUE(shown("Page_Remap"));
    EXPECT_FALSE(shown("Page_Options")) << "Escape must not reach the hidden options page";
    EXPECT_FALSE(shown("Page_Main"));
}

}  // namespace
