#pragma once
// A music or sound player for the menus: fades its own source in and out, and plays a listed clip
// or starts a listed source for a control.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"

class ManageAudio : public skid::Component {
    SKID_COMPONENT(ManageAudio)
  public:
    skid::Ref<skid::AudioSource> _audio;
    float AudioRefVolume = 0;
    std::vector<std::string> list_Sounds;
    skid::RefList<skid::AudioSource> list_SoundSources;

    ManageAudio();
    void describe(skid::Fields& f) override;
    void onStart() override;

    void audioFadeIn();
    void audioFadeOut();
    void PlayASound(int value);
    void PlayASoundFromSoundSource(int value);

    skid::TimedSequence I_audioFadeIn();
    skid::TimedSequence I_audioFadeOut();
};
