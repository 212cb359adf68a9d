#pragma once
// A named sound: mono 16-bit PCM at 44.1 kHz or 22.05 kHz, immutable once made.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace skid {

class AudioClip {
  public:
    static constexpr int kRates[] = {44100, 22050};

    // Empty when the name is empty, the rate unsupported or there are no samples (logged).
    static std::optional<AudioClip> fromPcm(std::string name, int sampleRate, std::vector<std::int16_t> pcm);
    // Samples in -1..1; anything outside is clamped.
    static std::optional<AudioClip> fromFloats(std::string name, int sampleRate,
                                               std::span<const float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& pcm() const { return pcm_; }
    std::size_t frameCount() const { return pcm_.size(); }
    double duration() const { return static_cast<double>(pcm_.size()) / sampleRate_; }
    // Sample i in -1..1.
    float sample(std::size_t i) const { return pcm_[i] / 32768.0f; }

  private:
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> pcm)
        : name_(std::move(name)), sampleRate_(sampleRate), pcm_(std::move(pcm)) {}

    std::string name_;
    int sampleRate_;
    std::vector<std::int16_t> pcm_;
};

}  // namespace skid
