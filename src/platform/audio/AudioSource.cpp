/*
 * Turns a component's settings into voices on the shared AudioDevice and holds only their ids. One
 * long-lived voice carries the clip, created by the first play() and reused until disabling
 * releases it, while each one-shot gets a voice of its own that the device frees. Setters store
 * the value first and then push it, so a source without a device keeps its settings for later.
 * Both pushParams() and syncVoices() bring live voices in line with params_, but only the latter
 * moves them.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SceneAudio.hpp"
#include "platform/engine/Scene.hpp"

namespace skid {

void AudioSource::describe(Fields& f) {
    f("clip", clip_)("playOnStart", playOnStart_)("loop", params_.loop)("volume", params_.volume)(
        "pitch", params_.pitch)("mute", params_.mute)("spatialBlend", params_.spatialBlend)(
        "minDistance", params_.minDistance)("maxDistance", params_.maxDistance);
}

// Null outside a scene or when the context carries no audio, so callers test it before use.
AudioDevice* AudioSource::device() const {
    return object().scene() ? context().audio : nullptr;
}

void AudioSource::onStart() {
    started_ = true;
    if (playOnStart_)
        play();
}

void AudioSource::onEnabled() {
    scene().system<SceneAudio>().addSource(*this);
    // The first enable is followed by onStart, which plays; a later one plays here.
    if (started_ && playOnStart_)
        play();
}

// Releases the voices outright instead of pausing them, so a later enable starts from nothing. The
// ids are cleared even without a device, since they must not outlive the voices they named.
void AudioSource::onDisabled() {
    if (AudioDevice* d = device()) {
        d->releaseVoice(voice_);
        for (VoiceId id : shots_)
            d->releaseVoice(id);
    }
    voice_ = {};
    shots_.clear();
    if (auto* audio = scene().findSystem<SceneAudio>())
        audio->removeSource(*this);
}

void AudioSource::setClip(std::string name) {
    clip_ = std::move(name);
    AudioDevice* d = device();
    // Before the first play there is no voice to update; the stored name is enough, because play()
    // hands it over.
    if (d && d->hasVoice(voice_))
        d->setVoiceClip(voice_, clip_);
}

void AudioSource::play() {
    AudioDevice* d = isActiveAndEnabled() ? device() : nullptr;
    if (!d)
        return;
    // Only a missing voice is created, which lets repeated calls restart the same one instead of
    // stacking copies.
    if (!d->hasVoice(voice_))
        voice_ = d->createVoice(params_, transform().position());
    // Setting the clip comes first because play() needs one; an empty or unknown name returns
    // false and leaves the voice stopped.
    if (d->setVoiceClip(voice_, clip_))
        d->play(voice_);
}

void AudioSource::pause() {
    if (AudioDevice* d = device()) {
        d->pause(voice_);
        for (VoiceId id : shots_)
            d->pause(id);
    }
}

void AudioSource::unpause() {
    if (AudioDevice* d = device()) {
        d->resume(voice_);
        for (VoiceId id : shots_)
            d->resume(id);
    }
}

void AudioSource::stop() {
    if (AudioDevice* d = device()) {
        d->stop(voice_);
        for (VoiceId id : shots_)
            d->stop(id);
    }
    // The main voice keeps its id for the next play(), but the one-shots are forgotten and get no
    // further settings or positions.
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioDevice* d = device();
    if (!d)
        return false;
    return d->isPlaying(voice_) ||
           std::any_of(shots_.begin(), shots_.end(), [d](VoiceId id) { return d->isPlaying(id); });
}

bool AudioSource::isPaused() const {
    const AudioDevice* d = device();
    const auto paused = [d](VoiceId id) {
        const Voice* v = d->voice(id);
        return v && v->state == VoiceState::Paused;
    };
    // The check of d must stay first: the lambda dereferences it without testing.
    return d && (paused(voice_) || std::any_of(shots_.begin(), shots_.end(), paused));
}

double AudioSource::time() const {
    const AudioDevice* d = device();
    const Voice* v = d ? d->voice(voice_) : nullptr;
    return v ? v->cursor : 0.0;
}

void AudioSource::playOneShot(std::string_view clip, float volumeScale) {
    AudioDevice* d = isActiveAndEnabled() ? device() : nullptr;
    if (!d)
        return;
    // Pruning here keeps the list from growing when many shots are fired between two syncs.
    dropFinishedShots(*d);
    const VoiceId id = d->playOneShot(clip, params_, transform().position(), volumeScale);
    if (id.valid())
        shots_.push_back(id);
}

VoiceId AudioSource::playClipAtPoint(Scene& scene, std::string_view clip, Vec3 position, float volume) {
    return scene.system<SceneAudio>().playAtPoint(clip, position, volume);
}

void AudioSource::setVolume(float volume) {
    params_.volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* d = device())
        pushParams(*d);
}

void AudioSource::setPitch(float pitch) {
    params_.pitch = pitch;
    if (AudioDevice* d = device())
        pushParams(*d);
}

void AudioSource::setMute(bool mute) {
    params_.mute = mute;
    if (AudioDevice* d = device())
        pushParams(*d);
}

void AudioSource::setLoop(bool loop) {
    params_.loop = loop;
    if (AudioDevice* d = device())
        pushParams(*d);
}

void AudioSource::setSpatialBlend(float blend) {
    params_.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    if (AudioDevice* d = device())
        pushParams(*d);
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
    params_.minDistance = std::max(0.0f, minDistance);
    // The far distance never falls below the near one: (5, 2) is stored as 5 and 5, and (-1, 3) as
    // 0 and 3.
    params_.maxDistance = std::max(params_.minDistance, maxDistance);
    if (AudioDevice* d = device())
        pushParams(*d);
}

void AudioSource::pushParams(AudioDevice& device) {
    device.setVoiceParams(voice_, params_);
    const VoiceParams once = oneShotParams();
    for (VoiceId id : shots_)
        device.setVoiceParams(id, once);
}

// Finished shots go first so that settings are pushed only to ids the device still knows.
void AudioSource::syncVoices(AudioDevice& device) {
    dropFinishedShots(device);
    const Vec3 at = transform().position();
    device.setVoiceParams(voice_, params_, at);
    const VoiceParams once = oneShotParams();
    for (VoiceId id : shots_)
        device.setVoiceParams(id, once, at);
}

// A looping one-shot would never reach its end, and so would never be freed; the copy leaves
// params_ and the main voice's loop alone.
VoiceParams AudioSource::oneShotParams() const {
    VoiceParams once = params_;
    once.loop = false;
    return once;
}

void AudioSource::dropFinishedShots(const AudioDevice& device) {
    std::erase_if(shots_, [&](VoiceId id) { return !device.hasVoice(id); });
}

}  // namespace skid
