#pragma once
// The game's audio service: the clip library, the voices with their one shared state machine, the
// listener and the master volume. Output goes through OpenAL Soft, or through a silent backend when
// headless or when no device opens; the game behaves the same either way. It outlives the scenes.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/SpatialMixer.hpp"
#include "platform/audio/Voice.hpp"
#include "platform/audio/VoiceTable.hpp"

namespace skid {

struct GameTime;

struct AudioOptions {
    bool headless = false;     // silent output without trying a device
    std::string deviceName{};  // empty: the system's default device
    bool gameSounds = true;    // synthesize the game's own clips at start-up
};

class AudioDevice {
  public:
    explicit AudioDevice(const AudioOptions& options = {});
    // Plays through the given output (a test's recording one, say).
    AudioDevice(std::unique_ptr<AudioBackend> backend, bool gameSounds);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isSilent() const { return backend_->isSilent(); }
    std::string_view backendName() const { return backend_->name(); }
    AudioBackend& backend() { return *backend_; }

    ClipLibrary& clips() { return clips_; }
    const ClipLibrary& clips() const { return clips_; }
    // The named clip; nullptr for an empty name, and for an unknown one (logged once per name).
    std::shared_ptr<const AudioClip> resolveClip(std::string_view name);

    // 0..1, applied on top of every voice.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    void setListener(Vec3 position, Quat rotation);
    const ListenerPose& listener() const { return listener_; }

    // Voices. Operations on a released (stale) id do nothing.
    VoiceId createVoice(const VoiceParams& params = {}, Vec3 position = {});
    void releaseVoice(VoiceId id);
    // False (and the voice stopped, without a clip) for an empty or unknown name.
    bool setVoiceClip(VoiceId id, std::string_view clipName);
    // Restarts from the clip's start; false when the voice has no clip.
    bool play(VoiceId id);
    void pause(VoiceId id);
    void resume(VoiceId id);
    void stop(VoiceId id);
    void setVoiceParams(VoiceId id, const VoiceParams& params);
    // The settings and the position together, mixed once: what a source pushes every frame.
    void setVoiceParams(VoiceId id, const VoiceParams& params, Vec3 position);
    // Plays the clip once on a voice of its own that is freed when it ends; an invalid id when the
    // clip is unknown.
    VoiceId playOneShot(std::string_view clipName, const VoiceParams& params, Vec3 position,
                        float volumeScale = 1);
    // With its mix up to date.
    const Voice* voice(VoiceId id) const;
    bool hasVoice(VoiceId id) const { return voices_.find(id) != nullptr; }
    bool isPlaying(VoiceId id) const;
    std::size_t voiceCount() const { return voices_.size(); }

    // Runs the clips' time by `seconds` of game time, frees finished one-shots and refreshes what the
    // listener hears of every voice.
    void update(float seconds);
    // update(frame time) at most once per rendered frame, however many scenes ask.
    void updateFrame(const GameTime& time);

  private:
    void remix(VoiceId id, Voice& voice, bool force);

    std::unique_ptr<AudioBackend> backend_;
    VoiceTable voices_;
    ClipLibrary clips_;
    ListenerPose listener_;
    float masterVolume_ = 1;
    std::set<std::string, std::less<>> reportedClips_;
    std::uint64_t lastFrame_ = 0;
    bool updatedAnyFrame_ = false;
    // The output ignores mixes (see AudioBackend::usesMix).
    bool deferMix_ = false;
};

}  // namespace skid
