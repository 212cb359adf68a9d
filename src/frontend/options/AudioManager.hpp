#pragma once
// The global volume: stored as "GlobalVolume" and applied as the master volume of everything that
// plays, moved by the options slider and switched off and on by the sound toggle.
#include "platform/engine/Component.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"

class AudioManager : public skid::Component {
    SKID_COMPONENT(AudioManager)
  public:
    static constexpr const char* kVolumeKey = "GlobalVolume";
    // Switching the sound back on restores this, whatever the level before.
    static constexpr float kUnmutedVolume = 0.5f;

    float volume = 0;
    skid::Ref<skid::Slider> tmpSliderVolume;
    skid::Ref<skid::Toggle> tmpToggleEnebleAudio;

    AudioManager();
    void describe(skid::Fields& f) override;
    void onCreate() override;

    void ChangeGlobalVolume(float newVolume);
    void MuteUnmuteAudio(bool newAudioState);

  private:
    void apply(float value);
};
