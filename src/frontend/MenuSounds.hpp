#pragma once
// The click of the menu's buttons: every button of the scene, on hidden pages too, plays the clip
// through this object's sound source when it is pressed.
#include <string>

#include "platform/engine/Component.hpp"

class MenuSounds : public skid::Component {
    SKID_COMPONENT(MenuSounds)
  public:
    std::string clickClip = "click";
    float volume = 1;

    void describe(skid::Fields& f) override { f("clickClip", clickClip)("volume", volume); }
    void onStart() override;

    void PlayClick();
};
