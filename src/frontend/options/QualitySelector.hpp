#pragma once
// The graphics page: one checkmark per quality level of the renderer, and a resolution chooser that
// steps through the display's sizes (skipping those that share a width or a height with the one
// shown) and applies the one shown, full screen, when validated.
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"

class QualitySelector : public skid::Component {
    SKID_COMPONENT(QualitySelector)
  public:
    int currentResolution = 0;
    skid::Ref<skid::Text> txt_Resolution;
    skid::RefList<skid::SceneObject> l_QualityCheckmarks;
    int LastHeightResolution = 0;
    int LastWidthResolution = 0;

    QualitySelector();
    void describe(skid::Fields& f) override;
    void onStart() override;

    void ChooseQualitySettings(int quality);
    void ChooseResolution(int value);
    void ValidateResolution();
    void InitQualitySettingsOnScreen();
};
