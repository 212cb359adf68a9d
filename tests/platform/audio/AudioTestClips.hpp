#pragma once
// Small clips of exact lengths and a device without output, for the audio tests.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"

namespace skid::test {

inline AudioClip testClip(const std::string& name, double seconds, int rate = 22050) {
    std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    return *AudioClip::fromFloats(name, rate, s);
}

inline AudioOptions silentOptions() {
    AudioOptions o;
    o.headless = true;
    o.gameSounds = false;
    return o;
}

// A device with "one" (1 s), "quarter" (0.25 s) and "long" (4 s) clips.
inline std::unique_ptr<AudioDevice> deviceWithTestClips(const AudioOptions& options = silentOptions()) {
    auto d = std::make_unique<AudioDevice>(options);
    d->clips().add(testClip("one", 1.0));
    d->clips().add(testClip("quarter", 0.25, 44100));
    d->clips().add(testClip("long", 4.0));
    return d;
}

}  // namespace skid::test
