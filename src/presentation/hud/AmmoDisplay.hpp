#pragma once
// Player 1's ammunition on the HUD: the shots left in the grenade launcher and the gun, from the
// stored counters (the loaded magazine and the ammunition units).
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"
#include "race/LapCounter.hpp"

class AmmoDisplay : public skid::Component {
    SKID_COMPONENT(AmmoDisplay)
  public:
    skid::Ref<skid::Text> txt_Grenades;
    skid::Ref<skid::Text> txt_Gun;
    // The counters live in the settings store; reading them a few times a second is enough.
    float refreshSeconds = 0.25f;
    // Found on the track when empty.
    skid::Ref<LapCounter> lapCounter;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;

  private:
    float sinceRefresh_ = 0;
};
