/*
 * Plays clips through a table of voices and mirrors the result to a sound backend, either OpenAL
 * or a silent one. Callers hold voice ids, which are looked up on each use. Changes to a voice or
 * the listener end in remix, which either informs the backend or, when the backend ignores mixes,
 * postpones the work until the voice is read.
 */
#include "platform/audio/AudioDevice.hpp"

#include <algorithm>

#include "platform/audio/OpenAlBackend.hpp"
#include "platform/audio/SilentBackend.hpp"
#include "platform/audio/SoundSynth.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"

namespace skid {
namespace {

// An OpenAL device that fails to open falls back to silence, so the result is never null.
std::unique_ptr<AudioBackend> openBackend(const AudioOptions& options) {
    if (!options.headless) {
        if (auto al = OpenAlBackend::open(options.deviceName))
            return al;
    }
    return std::make_unique<SilentBackend>();
}

float unitRange(float v) {
    return v >= 0 ? std::min(v, 1.0f) : 0.0f;  // NaN lands on 0 too
}

}  // namespace

AudioDevice::AudioDevice(const AudioOptions& options)
    : AudioDevice(openBackend(options), options.gameSounds) {}

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend, bool gameSounds)
    : backend_(std::move(backend)), voices_(*backend_), deferMix_(!backend_->usesMix()) {
    backend_->masterVolumeChanged(masterVolume_);
    clips_.setSilent(backend_->isSilent());
    if (gameSounds)
        SoundSynth::addGameSounds(clips_);
}

AudioDevice::~AudioDevice() {
    // Voices go before the backend so that it can free its sources while its context lives.
    voices_.releaseAll();
}

std::shared_ptr<const AudioClip> AudioDevice::resolveClip(std::string_view name) {
    if (name.empty())
        return nullptr;
    auto clip = clips_.find(name);
    // emplace succeeds only the first time a name is seen, so a missing clip that is requested
    // repeatedly is logged once.
    if (!clip && reportedClips_.emplace(name).second)
        Log::warning("audio: no clip named '" + std::string(name) + "'; it plays as silence");
    return clip;
}

void AudioDevice::setMasterVolume(float volume) {
    masterVolume_ = unitRange(volume);
    backend_->masterVolumeChanged(masterVolume_);
}

void AudioDevice::setListener(Vec3 position, Quat rotation) {
    listener_ = {position, rotation};
}

VoiceId AudioDevice::createVoice(const VoiceParams& params, Vec3 position) {
    const VoiceId id = voices_.create();
    Voice& v = *voices_.find(id);
    v.params = params;
    v.position = position;
    // Forced, so the backend hears of the new voice even if its mix equals the default.
    remix(id, v, true);
    return id;
}

void AudioDevice::releaseVoice(VoiceId id) {
    voices_.release(id);
}

bool AudioDevice::setVoiceClip(VoiceId id, std::string_view clipName) {
    if (!voices_.find(id))
        return false;
    // An unknown name still replaces the voice's clip, with null, and the answer is false.
    auto clip = resolveClip(clipName);
    const bool found = clip != nullptr;
    voices_.setClip(id, std::move(clip));
    return found;
}

bool AudioDevice::play(VoiceId id) {
    return voices_.play(id);
}

void AudioDevice::pause(VoiceId id) {
    voices_.pause(id);
}

void AudioDevice::resume(VoiceId id) {
    voices_.resume(id);
}

void AudioDevice::stop(VoiceId id) {
    voices_.stop(id);
}

void AudioDevice::setVoiceParams(VoiceId id, const VoiceParams& params) {
    if (const Voice* v = voices_.find(id))
        setVoiceParams(id, params, v->position);
}

void AudioDevice::setVoiceParams(VoiceId id, const VoiceParams& params, Vec3 position) {
    if (Voice* v = voices_.find(id)) {
        VoiceParams p = params;
        p.volume = unitRange(p.volume);
        // Compared before the parameters are overwritten. The backend learns the loop flag through
        // voiceMixed, so a change must be sent even when the mix stays the same.
        const bool loopChanged = p.loop != v->params.loop;
        v->params = p;
        v->position = position;
        remix(id, *v, loopChanged);
    }
}

VoiceId AudioDevice::playOneShot(std::string_view clipName, const VoiceParams& params, Vec3 position,
                                 float volumeScale) {
    // Resolved before a voice is made, so a missing clip leaves no voice behind and returns a
    // default id.
    auto clip = resolveClip(clipName);
    if (!clip)
        return {};
    VoiceParams p = params;
    p.loop = false;
    const VoiceId id = createVoice(p, position);
    Voice& v = *voices_.find(id);
    v.releaseWhenDone = true;
    // Negative and NaN scales become 0, while values above 1 are kept. createVoice mixed without
    // this scale, hence the second remix before playing.
    v.volumeScale = std::max(0.0f, volumeScale);
    remix(id, v, false);
    voices_.setClip(id, std::move(clip));
    voices_.play(id);
    return id;
}

// Settles a postponed mix on first read, using the listener pose stored by the last remix; later
// reads reuse the result.
const Voice* AudioDevice::voice(VoiceId id) const {
    const Voice* v = voices_.find(id);
    if (v && v->pendingMix) {
        v->mix = SpatialMixer::mix(*v, *v->pendingMix);
        v->pendingMix.reset();
    }
    return v;
}

bool AudioDevice::isPlaying(VoiceId id) const {
    const Voice* v = voices_.find(id);
    return v && v->state == VoiceState::Playing;
}

void AudioDevice::update(float seconds) {
    voices_.advance(seconds);
    // Every voice is remixed because the listener may have moved; the backend hears only of mixes
    // that differ.
    voices_.forEach([this](VoiceId id, Voice& v) { remix(id, v, false); });
}

void AudioDevice::updateFrame(const GameTime& time) {
    // Several calls within one frame advance the clips once. The flag lets the first call through,
    // when lastFrame_ does not yet hold a real frame.
    if (updatedAnyFrame_ && lastFrame_ == time.frameCount)
        return;
    updatedAnyFrame_ = true;
    lastFrame_ = time.frameCount;
    update(time.frameTime);
}

void AudioDevice::remix(VoiceId id, Voice& voice, bool force) {
    if (deferMix_) {
        // Nothing hears it: keep the pose it would be mixed for, and mix only if someone reads it.
        voice.pendingMix = listener_;
        return;
    }
    const VoiceMix mix = SpatialMixer::mix(voice, listener_);
    if (!force && mix == voice.mix)
        return;
    voice.mix = mix;
    backend_->voiceMixed(id, voice);
}

}  // namespace skid
