/*
 * Passes one scene's sources, listeners and point voices on to the audio device once per frame.
 * Sources and listeners are plain pointers this class does not own, so each must be removed before
 * it is destroyed. With no device in the context, playing and rendering do nothing.
 */
#include "platform/audio/SceneAudio.hpp"

#include <algorithm>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Scene.hpp"

namespace skid {

SceneAudio::~SceneAudio() {
    if (AudioDevice* d = device()) {
        for (VoiceId id : pointVoices_)
            d->releaseVoice(id);
    }
}

AudioDevice* SceneAudio::device() const {
    return scene().context().audio;
}

void SceneAudio::render() {
    AudioDevice* d = device();
    if (!d)
        return;
    if (AudioListener* l = activeListener())
        d->setListener(l->transform().position(), l->transform().rotation());
    else
        d->setListener(Vec3::zero(), Quat::identity());
    for (AudioSource* s : sources_)
        s->syncVoices(*d);
    // A one-shot is freed once it has played through and its id goes stale; dropping such ids
    // keeps the list from growing.
    std::erase_if(pointVoices_, [d](VoiceId id) { return !d->hasVoice(id); });
    d->updateFrame(scene().time());
}

VoiceId SceneAudio::playAtPoint(std::string_view clip, Vec3 position, float volume) {
    AudioDevice* d = device();
    if (!d)
        return {};
    VoiceParams p;
    p.volume = volume;
    p.spatialBlend = 1;
    const VoiceId id = d->playOneShot(clip, p, position);
    if (id.valid())
        pointVoices_.push_back(id);
    return id;
}

void SceneAudio::addSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void SceneAudio::removeSource(AudioSource& source) {
    std::erase(sources_, &source);
}

void SceneAudio::addListener(AudioListener& listener) {
    // Adding a listener again moves it to the back, which makes it the active one: adding A, B, A
    // leaves B, A.
    std::erase(listeners_, &listener);
    listeners_.push_back(&listener);
}

void SceneAudio::removeListener(AudioListener& listener) {
    std::erase(listeners_, &listener);
}

}  // namespace skid
