#pragma once
// One playing (or ready) sound of the audio device and the settings a sound source gives it. The
// voice table owns these; both backends read them.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/math/Quat.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

class AudioClip;

// Names a voice of the table; a released voice's id goes stale and every operation on it is a no-op.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice

    bool valid() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceParams {
    float volume = 1;  // 0..1
    float pitch = 1;   // playback rate; also how fast the clip's time runs
    bool mute = false;
    bool loop = false;
    float spatialBlend = 0;   // 0 plain stereo, 1 fully positional
    float minDistance = 1;    // full gain up to here
    float maxDistance = 100;  // no further fall-off beyond here
};

// What the listener hears of a voice: the backend turns this into gain, pitch and panning.
struct VoiceMix {
    float gain = 0;
    float pitch = 1;
    Vec3 direction = Vec3::forward();  // unit vector in the listener's axes (x right, y up, z ahead)

    bool operator==(const VoiceMix&) const = default;
};

struct ListenerPose {
    Vec3 position;
    Quat rotation;
};

struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    float volumeScale = 1;
    Vec3 position;
    VoiceState state = VoiceState::Stopped;
    double cursor = 0;             // seconds into the clip
    bool releaseWhenDone = false;  // a one-shot: the table frees it once it has played through
    // Read through AudioDevice::voice(), which works out a pending mix first.
    mutable VoiceMix mix;
    // For an output that ignores mixes: the listener pose the mix is owed for, worked out when read.
    mutable std::optional<ListenerPose> pendingMix;
};

}  // namespace skid
