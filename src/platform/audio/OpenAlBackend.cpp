/*
 * Mirrors the device's voices onto OpenAL sources. A voice gets a source when it first starts,
 * keeps it through pause and stop, and hands it back on release for another voice to use; each
 * clip's samples are uploaded once and shared. Failures never reach the caller: they are logged
 * and the sound stays silent. Distance and panning arrive already worked out in the voice's mix,
 * so OpenAL is set up not to attenuate again.
 */
#include "platform/audio/OpenAlBackend.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/engine/Log.hpp"

namespace skid {

struct OpenAlBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Indexed by the voice's slot; 0 means no source, as OpenAL never hands out 0 as a source
    // name.
    std::vector<ALuint> sourceBySlot;
    // Released sources awaiting reuse, stopped and without a buffer. They are deleted only with
    // the backend.
    std::vector<ALuint> spare;
    // Holding the clip keeps its address from being reused by another clip while its buffer lives.
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, ALuint>> buffers;
    std::set<std::string, std::less<>> reported;

    // Logs the first failure of each kind of call; the voice carries on silently.
    bool check(std::string_view what) {
        // Reading the error also clears it, so an error left by an earlier unchecked call would be
        // reported under this name.
        const ALenum err = alGetError();
        if (err == AL_NO_ERROR)
            return true;
        if (reported.emplace(what).second) {
            const ALchar* text = alGetString(err);
            Log::warning("audio: OpenAL " + std::string(what) + " failed (" +
                         std::string(text ? text : "unknown error") + "); that sound stays silent");
        }
        return false;
    }

    ALuint sourceOf(VoiceId id) const { return id.slot < sourceBySlot.size() ? sourceBySlot[id.slot] : 0; }

    ALuint acquireSource(VoiceId id) {
        if (ALuint s = sourceOf(id))
            return s;
        // A reused source skips the set-up below: its relative flag and roll-off are never changed
        // afterwards, and the next start rewrites its buffer and mix.
        ALuint s = 0;
        if (!spare.empty()) {
            s = spare.back();
            spare.pop_back();
        } else {
            alGenSources(1, &s);
            if (!check("source allocation"))
                return 0;
            // The mixer computes distance fall-off and panning itself; AL only places the sound
            // around a listener fixed at the origin.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
            check("source set-up");
        }
        // Slots can arrive out of order; any skipped ones are filled with 0 and count as having no
        // source.
        if (id.slot >= sourceBySlot.size())
            sourceBySlot.resize(id.slot + 1, 0);
        sourceBySlot[id.slot] = s;
        return s;
    }

    // Returns 0 on failure and stores nothing, so the next start of the clip tries the upload
    // again.
    ALuint bufferOf(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end())
            return it->second.second;
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (!check("buffer allocation"))
            return 0;
        // The size is in bytes: 22050 samples of 16 bits are 44100 bytes. Mono matters, because
        // OpenAL does not position multi-channel buffers.
        alBufferData(b, AL_FORMAT_MONO16, clip->pcm().data(),
                     static_cast<ALsizei>(clip->pcm().size() * sizeof(std::int16_t)), clip->sampleRate());
        if (!check("buffer upload")) {
            alDeleteBuffers(1, &b);
            // Clears whatever the delete left behind so that the next check does not blame another
            // call.
            alGetError();
            return 0;
        }
        buffers.emplace(clip.get(), std::make_pair(clip, b));
        return b;
    }

    void applyMix(ALuint s, const Voice& voice) {
        const VoiceMix& m = voice.mix;
        alSourcef(s, AL_GAIN, m.gain);
        // A negative pitch is an invalid value to OpenAL, so -1 becomes 0, and 10 is held at 8.
        alSourcef(s, AL_PITCH, std::clamp(m.pitch, 0.0f, 8.0f));
        // AL is right-handed with the listener looking down -z; the game looks down +z.
        alSource3f(s, AL_POSITION, m.direction.x, m.direction.y, -m.direction.z);
        alSourcei(s, AL_LOOPING, voice.params.loop ? AL_TRUE : AL_FALSE);
        check("mix update");
    }
};

// Returns null on failure with everything opened so far closed again. The context has to be
// current before the first al call, which otherwise has nothing to act on.
std::unique_ptr<OpenAlBackend> OpenAlBackend::open(const std::string& deviceName) {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) {
        Log::debug("audio: no sound device" + (deviceName.empty() ? std::string() : " '" + deviceName + "'") +
                   " could be opened; sound is off");
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        Log::warning("audio: the sound device opened but no OpenAL context could be made; sound is off");
        if (impl->context)
            alcDestroyContext(impl->context);
        alcCloseDevice(impl->device);
        return nullptr;
    }
    alDistanceModel(AL_NONE);
    // Starts with a clean error state, so the first check() reports only its own call.
    alGetError();
    Log::debug("audio: OpenAL output opened" +
               (deviceName.empty() ? std::string() : " on '" + deviceName + "'"));
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The order matters: sources let go of their buffers first, because OpenAL refuses to delete a
// buffer still attached to one, and the context is made non-current before it is destroyed and the
// device closed. Sources still bound to voices join the spare list so one loop handles both.
OpenAlBackend::~OpenAlBackend() {
    for (ALuint s : impl_->sourceBySlot) {
        if (s)
            impl_->spare.push_back(s);
    }
    for (ALuint s : impl_->spare) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        alDeleteSources(1, &s);
    }
    for (auto& [clip, entry] : impl_->buffers)
        alDeleteBuffers(1, &entry.second);
    alGetError();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

unsigned OpenAlBackend::sourceOf(VoiceId id) const {
    return impl_->sourceOf(id);
}

void OpenAlBackend::voiceStarted(VoiceId id, const Voice& voice) {
    const ALuint s = impl_->acquireSource(id);
    const ALuint b = s ? impl_->bufferOf(voice.clip) : 0;
    if (!b)
        return;
    // A buffer can only be swapped on a source that is not playing.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
    impl_->applyMix(s, voice);
    // Continues from the voice's own position: a cursor of 1.5 starts 1.5 s in. The offset follows
    // the buffer because it applies to the attached one.
    if (voice.cursor > 0)
        alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(voice.cursor));
    alSourcePlay(s);
    impl_->check("play");
}

void OpenAlBackend::voicePaused(VoiceId id) {
    if (ALuint s = impl_->sourceOf(id)) {
        alSourcePause(s);
        impl_->check("pause");
    }
}

void OpenAlBackend::voiceResumed(VoiceId id) {
    ALuint s = impl_->sourceOf(id);
    if (!s)
        return;
    // A sound that already ran out on the output (game time lagging the mixer) must not start over.
    ALint state = AL_STOPPED;
    // If the query fails, state stays AL_STOPPED and nothing is played.
    alGetSourcei(s, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED)
        alSourcePlay(s);
    impl_->check("resume");
}

// The source stays bound to the slot, ready for the next start.
void OpenAlBackend::voiceStopped(VoiceId id) {
    if (ALuint s = impl_->sourceOf(id)) {
        alSourceStop(s);
        impl_->check("stop");
    }
}

void OpenAlBackend::voiceReleased(VoiceId id) {
    ALuint s = impl_->sourceOf(id);
    if (!s)
        return;
    alSourceStop(s);
    // Detaching lets go of the clip's buffer while the source waits in the spare list.
    alSourcei(s, AL_BUFFER, 0);
    impl_->check("release");
    // With the slot zeroed, later calls for this id find no source until a new start, and the
    // source cannot be handed out twice.
    impl_->sourceBySlot[id.slot] = 0;
    impl_->spare.push_back(s);
}

void OpenAlBackend::voiceMixed(VoiceId id, const Voice& voice) {
    // Looks the source up without acquiring one: a voice that has not started needs none, and
    // voiceStarted() applies its mix.
    if (ALuint s = impl_->sourceOf(id))
        impl_->applyMix(s, voice);
}

void OpenAlBackend::masterVolumeChanged(float volume) {
    // Listener gain scales every source, so no voice has to be mixed again.
    alListenerf(AL_GAIN, volume);
    impl_->check("master volume");
}

// Asks OpenAL for the gain in effect instead of repeating the last value set.
std::optional<float> OpenAlBackend::outputVolume() const {
    ALfloat gain = 0;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

}  // namespace skid
