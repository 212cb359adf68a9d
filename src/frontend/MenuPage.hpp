#pragma once
// The root of one menu page. A page can live in its own prefab file, where its controls cannot name
// the scene's Menu_Manager: they bind to this component instead, which hands page numbers to the
// Menu_Manager of the nearest object above it. When the page is shown, its first control takes the
// focus, so keyboard and gamepad players always have something to move from.
#include "platform/engine/Component.hpp"

class Menu_Manager;

class MenuPage : public skid::Component {
    SKID_COMPONENT(MenuPage)
  public:
    // Focused when the page is shown; empty: the focus stays where it is.
    skid::Ref<skid::SceneObject> firstSelected;

    MenuPage();
    void describe(skid::Fields& f) override { f("firstSelected", firstSelected); }
    void onEnabled() override;

    void GoToOtherPageWithHisNumber(int newCanvasNumber);
    // Gives the focus to firstSelected.
    void FocusFirstControl();

    // The page manager this page belongs to; null (logged) when none is above it.
    Menu_Manager* menuManager() const;
};
