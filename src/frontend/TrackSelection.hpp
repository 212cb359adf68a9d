#pragma once
// Leaving the track page back to the car page: shows the car page's objects that the mode and the
// number of players call for, and has the car selection show the cars again.
#include "frontend/CarSelection.hpp"
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"

class TrackSelection : public skid::Component {
    SKID_COMPONENT(TrackSelection)
  public:
    // Shown in Arcade only: the CPU slots.
    skid::Ref<skid::SceneObject> J2, J3, J4;
    skid::Ref<CarSelection> carSelection;
    // Shown to a single player only.
    skid::Ref<skid::SceneObject> button_Trial;
    // Labels the second car slot: "CPU" or "P2".
    skid::Ref<skid::Text> TextPlayer2;
    // Shown with two players only.
    skid::Ref<skid::SceneObject> Buttons_Choose_Car;

    TrackSelection();
    void describe(skid::Fields& f) override;

    void BackFromTrackSelection();
};
