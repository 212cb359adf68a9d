#pragma once
// The audio side of one scene: its live sound sources and listeners, and the voices played at a
// point. Once per frame, after the late hooks, it moves the listener and the voices to where their
// objects are and advances the device. Whatever the scene still plays ends with it.
#include <string_view>
#include <vector>

#include "platform/audio/Voice.hpp"
#include "platform/engine/SceneSystem.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

class AudioDevice;
class AudioListener;
class AudioSource;

class SceneAudio final : public SceneSystem {
  public:
    explicit SceneAudio(Scene& scene) : SceneSystem(scene) {}
    ~SceneAudio() override;

    void render() override;
    // The engine context's device; nullptr when the run has none.
    AudioDevice* device() const;

    // A temporary fully positional voice that plays the clip once where it is told.
    VoiceId playAtPoint(std::string_view clip, Vec3 position, float volume);

    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);
    // The listener the scene hears through: the one enabled last; nullptr when none is live.
    AudioListener* activeListener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  private:
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<VoiceId> pointVoices_;
};

}  // namespace skid
