#pragma once
// What the voice table tells the sound output. The table holds the truth (state, clip time, loop,
// volume, pitch, mute); a backend only mirrors each change to its output.
#include <optional>
#include <string_view>

#include "platform/audio/Voice.hpp"

namespace skid {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    // True when nothing reaches a speaker.
    virtual bool isSilent() const = 0;
    // False when voiceMixed is ignored: the device then works a voice's mix out only when it is read.
    virtual bool usesMix() const { return true; }

    // Starts (or restarts) the voice at voice.cursor with its clip, loop flag and mix.
    virtual void voiceStarted(VoiceId id, const Voice& voice) {}
    virtual void voicePaused(VoiceId id) {}
    // Continues where the voice was paused.
    virtual void voiceResumed(VoiceId id) {}
    virtual void voiceStopped(VoiceId id) {}
    // The id goes stale after this call.
    virtual void voiceReleased(VoiceId id) {}
    // The voice's mix or loop flag changed.
    virtual void voiceMixed(VoiceId id, const Voice& voice) {}
    virtual void masterVolumeChanged(float volume) {}
    // The master volume the output device has now; the silent backend has none.
    virtual std::optional<float> outputVolume() const { return std::nullopt; }
};

}  // namespace skid
