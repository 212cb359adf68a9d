#pragma once
// The root of one menu page. A page can live in its own prefab file, where its controls cannot name
// the scene's Menu_Manager: they bind to this component instead, which hands page numbers to the
// Menu_Manager of the nearest object above it. When the page is shown, its first control takes the
// focus, so keyboard and gamepad players always have something to move from; Escape or a pad's east
// button presses its back button.
#include "platform/engine/Component.hpp"
#include "platform/ui/Button.hpp"

class Menu_Manager;

class MenuPage : public skid::Component {
    SKID_COMPONENT(MenuPage)
  public:
    // Focused when the page is shown; empty: the focus stays where it is.
    skid::Ref<skid::SceneObject> firstSelected;
    // Pressed by Escape or a pad's east button while the page is shown; empty: those do nothing here.
    skid::Ref<skid::Button> backButton;

    MenuPage();
    void describe(skid::Fields& f) override { f("firstSelected", firstSelected)("backButton", backButton); }
    void onEnabled() override;
    void onFrame() override;

    void GoToOtherPageWithHisNumber(int newCanvasNumber);
    // Gives the focus to firstSelected.
    void FocusFirstControl();

    // The page manager this page belongs to; null (logged) when none is above it.
    Menu_Manager* menuManager() const;

  private:
    bool backPressed() const;

    // The frame the page was shown in: the press that showed it must not also leave it.
    std::uint64_t shownFrame_ = 0;
};
