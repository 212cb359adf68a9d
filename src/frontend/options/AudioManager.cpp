/*
 * Keeps one volume value in step across the settings store, the master volume of the audio device,
 * a slider and a toggle. onCreate loads the value and sets both controls. After that each handler
 * passes its change through apply, then moves the other control without raising that control's
 * event, so the two never call each other in a loop.
 */
#include "frontend/options/AudioManager.hpp"

#include "platform/audio/AudioDevice.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/storage/SettingsStore.hpp"

AudioManager::AudioManager() {
    registerMessage("ChangeGlobalVolume", &AudioManager::ChangeGlobalVolume);
    registerMessage("MuteUnmuteAudio", &AudioManager::MuteUnmuteAudio);
}

void AudioManager::describe(skid::Fields& f) {
    f("volume", volume)("tmpSliderVolume", tmpSliderVolume)("tmpToggleEnebleAudio", tmpToggleEnebleAudio);
}

void AudioManager::onCreate() {
    skid::SettingsStore* store = context().store;
    if (store && store->hasKey(kVolumeKey)) {
        volume = store->getFloat(kVolumeKey);
    } else {
        // With nothing stored yet, full volume is written at once, so the next start finds the
        // key.
        volume = 1;
        if (store)
            store->setFloat(kVolumeKey, volume);
    }
    if (tmpSliderVolume)
        tmpSliderVolume->setValueWithoutNotify(volume);
    if (skid::AudioDevice* audio = context().audio)
        audio->setMasterVolume(volume);
    // Without its change event: the event would switch the sound to its half-volume "on" level.
    if (tmpToggleEnebleAudio)
        tmpToggleEnebleAudio->setIsOnWithoutNotify(volume != 0);
}

void AudioManager::ChangeGlobalVolume(float newVolume) {
    // Comes first because the toggle logic below reads the new volume, and the level must change
    // even without a toggle.
    apply(newVolume);
    if (!tmpToggleEnebleAudio)
        return;
    // The toggle follows the slider; its change event then finds the volume it already has.
    if (volume == 0)
        tmpToggleEnebleAudio->setIsOnWithoutNotify(false);
    else if (!tmpToggleEnebleAudio->isOn())
        tmpToggleEnebleAudio->setIsOnWithoutNotify(true);
}

void AudioManager::MuteUnmuteAudio(bool newAudioState) {
    // Muting stores 0 over the old level, so the next start is silent with the toggle off.
    apply(newAudioState ? kUnmutedVolume : 0.0f);
    if (tmpSliderVolume)
        tmpSliderVolume->setValueWithoutNotify(volume);
}

void AudioManager::apply(float value) {
    volume = value;
    if (skid::SettingsStore* store = context().store)
        store->setFloat(kVolumeKey, value);
    if (skid::AudioDevice* audio = context().audio)
        audio->setMasterVolume(value);
}
