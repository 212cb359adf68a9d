#pragma once
// A sound source on a scene object: one clip it plays (looped or not), one-shots on top, and the
// volume, pitch, mute and spatial blend they share. It follows its object's world position and
// falls silent when disabled or destroyed. How spatial blend mixes stereo and positional sound is
// described in SpatialMixer.hpp.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Voice.hpp"
#include "platform/engine/Component.hpp"

namespace skid {

class AudioDevice;
class Scene;

class AudioSource final : public Component {
    SKID_COMPONENT(AudioSource)

  public:
    void describe(Fields& f) override;
    void onStart() override;
    void onEnabled() override;
    void onDisabled() override;

    const std::string& clip() const { return clip_; }
    // A different clip stops what the source plays; the next play() starts it.
    void setClip(std::string name);
    // Plays the clip from its start, replacing whatever the source was playing.
    void play();
    // Pauses the clip and the one-shots; unpause() resumes them where they stopped and does nothing
    // to a source that is not paused.
    void pause();
    void unpause();
    void stop();
    // True while the clip or a one-shot plays; muted still counts, paused does not.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip (0 when stopped).
    double time() const;

    // Plays a clip once over whatever the source plays, at volume · volumeScale.
    void playOneShot(std::string_view clip, float volumeScale = 1);
    // A temporary fully positional source at `position` that plays the clip once and goes.
    static VoiceId playClipAtPoint(Scene& scene, std::string_view clip, Vec3 position, float volume = 1);

    float volume() const { return params_.volume; }
    void setVolume(float volume);
    float pitch() const { return params_.pitch; }
    void setPitch(float pitch);
    bool mute() const { return params_.mute; }
    void setMute(bool mute);
    bool loop() const { return params_.loop; }
    void setLoop(bool loop);
    float spatialBlend() const { return params_.spatialBlend; }
    void setSpatialBlend(float blend);
    bool playOnStart() const { return playOnStart_; }
    void setPlayOnStart(bool on) { playOnStart_ = on; }
    void setDistances(float minDistance, float maxDistance);

    // The device voices of the clip (invalid before the first play) and of the one-shots still
    // sounding, for tests and tools to read.
    VoiceId voice() const { return voice_; }
    const std::vector<VoiceId>& oneShots() const { return shots_; }

  private:
    friend class SceneAudio;

    AudioDevice* device() const;
    // Pushes the settings and the object's position to every voice of this source.
    void syncVoices(AudioDevice& device);
    void dropFinishedShots(const AudioDevice& device);
    void pushParams(AudioDevice& device);
    // The source's settings as its one-shots play them: never looped.
    VoiceParams oneShotParams() const;

    std::string clip_;
    bool playOnStart_ = false;
    VoiceParams params_;
    VoiceId voice_;
    std::vector<VoiceId> shots_;
    bool started_ = false;
};

}  // namespace skid
