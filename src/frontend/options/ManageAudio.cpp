/*
 * Fades the audio source on its own object and starts other sounds by index. onStart takes the
 * source's volume as the level that a fade-in returns to, so it has to run before the first fade.
 * Each fade is a sequence that moves the volume once per frame, and starting one stops whichever
 * is running.
 */
#include "frontend/options/ManageAudio.hpp"

#include "platform/engine/EngineContext.hpp"
#include "platform/math/MathUtil.hpp"

namespace {
// Closer than this to the target, a fade snaps to it.
constexpr float kFadeEnd = 0.05f;
// Growth of t per second, not a fade length: t is the share of the remaining distance covered in
// one frame.
constexpr float kFadeInRate = 0.1f;
constexpr float kFadeOutRate = 0.01f;
}  // namespace

ManageAudio::ManageAudio() {
    registerSequence("I_audioFadeIn", &ManageAudio::I_audioFadeIn);
    registerSequence("I_audioFadeOut", &ManageAudio::I_audioFadeOut);
    registerMessage("audioFadeIn", &ManageAudio::audioFadeIn);
    registerMessage("audioFadeOut", &ManageAudio::audioFadeOut);
    registerMessage("PlayASound", &ManageAudio::PlayASound);
    registerMessage("PlayASoundFromSoundSource", &ManageAudio::PlayASoundFromSoundSource);
}

void ManageAudio::describe(skid::Fields& f) {
    f("_audio", _audio)("AudioRefVolume", AudioRefVolume)("list_Sounds", list_Sounds);
    f("list_SoundSources", list_SoundSources);
}

void ManageAudio::onStart() {
    _audio = object().getComponent<skid::AudioSource>();
    if (_audio)
        AudioRefVolume = _audio->volume();
}

void ManageAudio::audioFadeIn() {
    // Two fades running together would both write the volume each frame and pull against each
    // other.
    stopAllSequences();
    startSequence("I_audioFadeIn");
}

void ManageAudio::audioFadeOut() {
    stopAllSequences();
    startSequence("I_audioFadeOut");
}

// Each step moves from the volume already reached, so the fade speeds up as t grows.
skid::TimedSequence ManageAudio::I_audioFadeIn() {
    if (!_audio)
        co_return;
    if (!_audio->isPlaying())
        _audio->play();
    float t = 0;
    // The source is tested again on every pass because it may have gone while the sequence waited
    // for the next frame.
    while (_audio && _audio->volume() < AudioRefVolume - kFadeEnd) {
        t += context().time.frameTime * kFadeInRate;
        // The pull is towards 1, not AudioRefVolume; the loop condition ends it and the last
        // assignment corrects any overshoot. From volume 0 with frames of 0.02 s, t is 0.002 then
        // 0.004, and the volume 0.002 then about 0.006.
        _audio->setVolume(skid::lerpUnclamped(_audio->volume(), 1, t));
        co_await skid::nextFrame();
    }
    if (_audio)
        _audio->setVolume(AudioRefVolume);
}

skid::TimedSequence ManageAudio::I_audioFadeOut() {
    if (!_audio)
        co_return;
    float t = 0;
    while (_audio && _audio->volume() > kFadeEnd) {
        t += context().time.frameTime * kFadeOutRate;
        _audio->setVolume(skid::lerpUnclamped(_audio->volume(), 0, t));
        co_await skid::nextFrame();
    }
    if (_audio) {
        // The source is left at volume 0, so a later fade-in starts from silence.
        _audio->setVolume(0);
        _audio->stop();
    }
}

void ManageAudio::PlayASound(int value) {
    // An index outside the list or an empty entry is ignored.
    if (_audio && value >= 0 && value < static_cast<int>(list_Sounds.size()) && !list_Sounds[value].empty())
        _audio->playOneShot(list_Sounds[value], 1);
}

void ManageAudio::PlayASoundFromSoundSource(int value) {
    if (value >= 0 && value < static_cast<int>(list_SoundSources.size()) && list_SoundSources[value])
        list_SoundSources[value]->play();
}
