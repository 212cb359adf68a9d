#pragma once
// The data a synthesized clip is made from: layers of tones and filtered noise with glides and
// envelopes, mixed and scaled to a peak level. A looping recipe renders a seamless loop.
#include <cstdint>
#include <string>
#include <vector>

namespace skid {

struct SynthLayer {
    enum class Kind { Tone, Noise };

    Kind kind = Kind::Tone;
    float amp = 1;
    // Tone: frequency in Hz. Noise: low-pass cut-off in Hz. Glides exponentially from `from` to `to`
    // over the layer (to = 0: no glide).
    float from = 440;
    float to = 0;
    float start = 0;   // seconds into the clip
    float length = 0;  // seconds; 0 runs to the clip's end
    float attack = 0.003f;
    float decay = 0;  // time constant of the exponential fall after the attack, seconds; 0 holds
    std::vector<float> partials{1.0f};  // tone: amplitude of harmonics 1, 2, 3, ...
    float highpass = 0;                 // noise: high-pass cut-off in Hz, 0 none
    float wobbleRate = 0;               // amplitude modulation in Hz
    float wobbleDepth = 0;              // 0..1
};

struct SynthRecipe {
    std::string name;
    int rate = 44100;
    float length = 1;  // seconds
    bool loop = false;
    float peak = 0.8f;  // the mix is scaled so its largest sample has this magnitude
    std::uint32_t seed = 1;
    std::vector<SynthLayer> layers;
};

}  // namespace skid
