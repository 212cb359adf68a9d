#pragma once
// One human player's race readouts: speed, the lap under way and the best lap, a short flash when
// a lap beats the best, and the finishing place once the player's car has crossed the line.
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/hud/HudReadout.hpp"
#include "presentation/hud/LapTimes.hpp"
#include "race/LapCounter.hpp"

class PlayerHud : public skid::Component {
    SKID_COMPONENT(PlayerHud)
  public:
    int playerNumber = 1;
    // The player's panel of readouts, shown only while a human drives this player's car.
    skid::Ref<skid::SceneObject> obj_Panel;
    skid::Ref<skid::Text> txt_Speed;
    skid::Ref<skid::Text> txt_LapTime;
    skid::Ref<skid::Text> txt_BestLap;
    // Shown for flashSeconds when a completed lap beats the best one.
    skid::Ref<skid::SceneObject> obj_BestLapFlash;
    // Shown, with the place, once this player's car has finished.
    skid::Ref<skid::Text> txt_Finished;
    // The car's speed is in world units per second; the readout is in km/h.
    float speedToKmh = 25;
    float flashSeconds = 2;
    // Found on the track when empty.
    skid::Ref<LapCounter> lapCounter;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;

    const LapTimes& lapTimes() const { return lapTimes_; }

  private:
    LapTimes lapTimes_;
    float flashLeft_ = 0;
    HudReadout<double> speedText_;
    HudReadout<float> lapText_;
    HudReadout<std::optional<float>> bestText_;
    HudReadout<int> finishedText_;  // the place, 0 when there is none to tell
};
