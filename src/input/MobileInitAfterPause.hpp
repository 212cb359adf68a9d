#pragma once
// Hides the touch controls while the race is paused and brings them back after, but only where they
// were shown when the race began.
#include "platform/engine/Component.hpp"

class MobileInitAfterPause : public skid::Component {
    SKID_COMPONENT(MobileInitAfterPause)
  public:
    skid::Ref<skid::SceneObject> MobileInputCanvas;
    bool b_MobileInputActivated = false;

    MobileInitAfterPause();
    void describe(skid::Fields& f) override;
    void onStart() override;

    void ActivateMobileInput();
    void DeactivateMobileInput();
};
