#pragma once
// Keeps a control that lives outside the race scene's pages (the fire button on the touch canvas)
// on screen only while a given page is the one shown, so it never sits over the pause menu or
// the results. It hides through the object's panel group, so it can come back by itself.
#include <optional>

#include "frontend/Menu_Manager.hpp"
#include "platform/engine/Component.hpp"

class VisibleWithPage : public skid::Component {
    SKID_COMPONENT(VisibleWithPage)
  public:
    // The page number in the scene's "Canvas_MainMenu" page list; 5 is the race page.
    int page = 5;

    void describe(skid::Fields& f) override { f("page", page); }
    void onLateFrame() override;

    // Whether page number `page` of the scene's "Canvas_MainMenu" is the one shown; empty in a scene
    // without that page list. `menu` keeps the lookup from one frame to the next.
    static std::optional<bool> pageShown(skid::Scene& scene, int page, skid::Ref<Menu_Manager>& menu);

  private:
    skid::Ref<Menu_Manager> menu_;
};
