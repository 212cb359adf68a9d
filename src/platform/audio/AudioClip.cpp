/*
 * Makes clips from 16-bit or float samples. Floats are converted first and then pass through
 * fromPcm, so both routes meet the same checks and log the same rejection.
 */
#include "platform/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.hpp"

namespace skid {

std::optional<AudioClip> AudioClip::fromPcm(std::string name, int sampleRate, std::vector<std::int16_t> pcm) {
    if (name.empty() || pcm.empty() ||
        std::find(std::begin(kRates), std::end(kRates), sampleRate) == std::end(kRates)) {
        Log::warning("audio: clip '" + name +
                     "' rejected (needs a name, samples and a rate of 44100 or 22050, got " +
                     std::to_string(sampleRate) + " Hz, " + std::to_string(pcm.size()) + " samples)");
        return std::nullopt;
    }
    return AudioClip(std::move(name), sampleRate, std::move(pcm));
}

std::optional<AudioClip> AudioClip::fromFloats(std::string name, int sampleRate,
                                               std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // NaN and infinities become silence, since clamping would let NaN through to the integer
        // conversion. Scaling by 32767 keeps 1.0 within 16 bits; 0.5 gives 16383.5, which rounds
        // to 16384.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return fromPcm(std::move(name), sampleRate, std::move(pcm));
}

}  // namespace skid
