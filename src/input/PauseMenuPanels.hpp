#pragma once
// The race's pause page holds two panels: its buttons and the remapping screen, so that a race can
// be paused to remap and resumed with the new bindings.
#include "platform/engine/Component.hpp"

class PauseMenuPanels : public skid::Component {
    SKID_COMPONENT(PauseMenuPanels)
  public:
    skid::RefList<skid::SceneObject> l_PauseControls;
    skid::Ref<skid::SceneObject> obj_Remap;
    // Focused when the buttons come back.
    skid::Ref<skid::SceneObject> returnSelected;

    PauseMenuPanels();
    void describe(skid::Fields& f) override;
    // Each time the pause page shows, it shows its buttons.
    void onEnabled() override;

    void ShowRemap();
    void ShowPauseButtons();

  private:
    void showRemap(bool remap);
};
