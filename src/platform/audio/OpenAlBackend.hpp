#pragma once
// The sound output through OpenAL Soft: one AL source per voice that has started, one AL buffer per
// clip. It mirrors the voice table and never decides anything itself; AL failures are logged once.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.hpp"

namespace skid {

class OpenAlBackend final : public AudioBackend {
  public:
    // nullptr when the device or its context cannot be opened (logged). An empty name asks for the
    // default device.
    static std::unique_ptr<OpenAlBackend> open(const std::string& deviceName = {});
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    std::string_view name() const override { return "openal"; }
    bool isSilent() const override { return false; }
    // The AL source name mirroring a voice, 0 if it has none yet.
    unsigned sourceOf(VoiceId id) const;

    void voiceStarted(VoiceId id, const Voice& voice) override;
    void voicePaused(VoiceId id) override;
    void voiceResumed(VoiceId id) override;
    void voiceStopped(VoiceId id) override;
    void voiceReleased(VoiceId id) override;
    void voiceMixed(VoiceId id, const Voice& voice) override;
    void masterVolumeChanged(float volume) override;
    std::optional<float> outputVolume() const override;

  private:
    struct Impl;
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

}  // namespace skid
