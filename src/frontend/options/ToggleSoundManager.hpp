#pragma once
// The sound control used with a gamepad: a click, then the toggle flips and the sound follows it.
#include "frontend/options/AudioManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/ui/Toggle.hpp"

class ToggleSoundManager : public skid::Component {
    SKID_COMPONENT(ToggleSoundManager)
  public:
    skid::Ref<skid::AudioSource> clic;
    skid::Ref<AudioManager> audioListener;
    skid::Ref<skid::Toggle> toggle;

    ToggleSoundManager();
    void describe(skid::Fields& f) override;

    void GamePadMuteUnMuteSound();
};
