// Escape leaves the options page for the first page, as on the other menu pages, and leaves the
// controls page it opens alone: that page reads Escape as "cancel the key wait".
#include <gtest/gtest.h>

#include "game/scenario/ScriptedShippedGame.hpp"
#include "platform/ui/Button.hpp"

namespace {

using skid::KeyId;

class OptionsBackKeyTest : public ScriptedShippedGame {
  protected:
    void SetUp() override {
        ScriptedShippedGame::SetUp();
        ASSERT_TRUE(game->loader().loadScene("Menu"));
        game->runHeadless(5);
    }

    bool shown(const char* page) { return scene().find(page) != nullptr; }
    void press(const char* control) {
        skid::SceneObject* o = scene().find(control);
        ASSERT_NE(o, nullptr) << control;
        o->getComponent<skid::Button>()->click();
        game->runHeadless(3);
    }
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
