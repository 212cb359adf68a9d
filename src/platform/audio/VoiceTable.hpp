#pragma once
// The voices' state machine, shared by every backend: play, pause, resume, stop, the clip time that
// runs with game time and pitch, loops, and one-shots freed once they have played through.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/Voice.hpp"

namespace skid {

class VoiceTable {
  public:
    explicit VoiceTable(AudioBackend& backend) : backend_(backend) {}
    VoiceTable(const VoiceTable&) = delete;
    VoiceTable& operator=(const VoiceTable&) = delete;

    VoiceId create();
    void release(VoiceId id);
    void releaseAll();
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    std::size_t size() const { return live_; }

    // A new clip stops the voice (it starts over on the next play).
    void setClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
    // From the clip's start; false (and stopped) without a clip.
    bool play(VoiceId id);
    // Only a playing voice pauses; only a paused one resumes, where it stopped.
    void pause(VoiceId id);
    void resume(VoiceId id);
    // Back to the clip's start; a stopped one-shot is freed.
    void stop(VoiceId id);

    // Runs the clip time of every playing voice; a voice past its clip's end wraps if it loops,
    // otherwise stops (and is freed if it is a one-shot).
    void advance(double seconds);

    template <class Fn>
    void forEach(Fn&& fn) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].live)
                fn(VoiceId{i, slots_[i].generation}, slots_[i].voice);
        }
    }

  private:
    struct Slot {
        Voice voice;
        std::uint32_t generation = 0;
        bool live = false;
    };

    void finish(VoiceId id, Voice& voice);

    AudioBackend& backend_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace skid
