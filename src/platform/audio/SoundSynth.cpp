#include "platform/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/GameSounds.hpp"

namespace skid {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRelease = 0.006;  // fade at a layer's end, long enough to avoid a click

float noiseAt(std::uint32_t seed, std::uint32_t layer, std::uint64_t n) {
    std::uint64_t x = n + (static_cast<std::uint64_t>(seed) << 32 | layer) * 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<float>(x >> 40) / static_cast<float>(1 << 23) - 1.0f;
}

// A whole number of cycles over the loop, so the wave meets its own start at the wrap.
double wholeCycles(double hz, double loopLength) {
    return std::max(1.0, std::round(hz * loopLength)) / loopLength;
}

// Sum of harmonics h·x weighted by the partials, with one sine and one cosine per sample
// (sin((h+1)x) = 2·cos x·sin(hx) − sin((h−1)x)).
double harmonics(const std::vector<float>& partials, double x) {
    const double twoCos = 2 * std::cos(x);
    double prev = 0, cur = std::sin(x), sum = 0;
    for (float p : partials) {
        sum += p * cur;
        const double next = twoCos * cur - prev;
        prev = cur;
        cur = next;
    }
    return sum;
}

double onePoleCoefficient(double hz, int rate) {
    return 1.0 - std::exp(-kTwoPi * std::max(hz, 1.0) / rate);
}

void renderLayer(const SynthRecipe& recipe, std::uint32_t index, const SynthLayer& layer,
                 std::vector<float>& out) {
    const long total = static_cast<long>(out.size());
    const int rate = recipe.rate;
    // A layer spanning a whole loop is a steady sound: no envelope, and every periodic part snapped
    // to whole cycles of the loop.
    const bool steady =
        recipe.loop && layer.start <= 0 && (layer.length <= 0 || layer.length >= recipe.length);
    const double length =
        steady ? recipe.length : (layer.length > 0 ? layer.length : recipe.length - layer.start);
    const long first = steady ? 0 : std::lround(layer.start * rate);
    const long count = steady ? total : std::lround(length * rate);
    const bool noise = layer.kind == SynthLayer::Kind::Noise;

    double from = layer.from;
    double to = layer.to > 0 ? layer.to : layer.from;
    double wobbleRate = layer.wobbleRate;
    if (steady) {
        if (!noise)
            from = to = wholeCycles(from, recipe.length);
        if (wobbleRate > 0)
            wobbleRate = wholeCycles(wobbleRate, recipe.length);
    }
    const double glide = from > 0 && to > 0 ? std::log(to / from) : 0.0;
    const double fixedCoeff = onePoleCoefficient(from, rate);
    const double fixedLoss = std::sqrt((2 - fixedCoeff) / fixedCoeff);
    // Envelope: linear attack, then an exponential fall kept as a running product, then a short
    // release before the layer's end.
    const double fall = layer.decay > 0 ? std::exp(-1.0 / (layer.decay * rate)) : 1.0;
    double level = 1;
    const double hpCoeff = layer.highpass > 0 ? onePoleCoefficient(layer.highpass, rate) : 0.0;
    // A steady noise runs through its filters once unheard, so their state at the loop's start is the
    // state its end leaves behind.
    const long warmUp = steady && noise ? total : 0;

    double phase = 0, low = 0, high = 0;
    for (long k = -warmUp; k < count; ++k) {
        const long n = k < 0 ? k + total : k;
        const double t = static_cast<double>(n) / rate;
        const double hz = glide != 0 ? from * std::exp(glide * std::min(1.0, t / length)) : from;
        double v = 0;
        if (noise) {
            const double a = glide != 0 ? onePoleCoefficient(hz, rate) : fixedCoeff;
            const auto sampleIndex = static_cast<std::uint64_t>(steady ? n % total : n);
            low += a * (noiseAt(recipe.seed, index, sampleIndex) - low);
            // Scaling by the filter's loss keeps the loudness steady as the cut-off moves.
            v = low * (glide != 0 ? std::sqrt((2 - a) / a) : fixedLoss);
            if (hpCoeff > 0) {
                high += hpCoeff * (v - high);
                v -= high;
            }
        } else {
            phase += hz / rate;
            phase -= std::floor(phase);
            v = harmonics(layer.partials, kTwoPi * phase);
        }
        if (k < 0)
            continue;
        if (layer.wobbleDepth > 0)
            v *= 1 - layer.wobbleDepth * 0.5 * (1 - std::cos(kTwoPi * wobbleRate * t));
        if (!steady) {
            const double attack = layer.attack > 0 ? std::min(1.0, t / layer.attack) : 1.0;
            if (t > layer.attack)
                level *= fall;
            v *= attack * level * std::clamp((length - t) / kRelease, 0.0, 1.0);
        }
        long at = first + k;
        if (recipe.loop)
            at %= total;  // tails that run past a loop's end sound again at its start
        else if (at >= total)
            break;
        out[static_cast<std::size_t>(at)] += static_cast<float>(layer.amp * v);
    }
}

}  // namespace

std::vector<float> SoundSynth::render(const SynthRecipe& recipe) {
    std::vector<float> out(frameCount(recipe), 0.0f);
    for (std::uint32_t i = 0; i < recipe.layers.size(); ++i)
        renderLayer(recipe, i, recipe.layers[i], out);
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        const float gain = std::clamp(recipe.peak, 0.0f, 1.0f) / peak;
        for (float& s : out)
            s *= gain;
    }
    return out;
}

std::optional<AudioClip> SoundSynth::make(const SynthRecipe& recipe) {
    const std::vector<float> samples = render(recipe);
    return AudioClip::fromFloats(recipe.name, recipe.rate, samples);
}

std::optional<AudioClip> SoundSynth::makeSilence(const SynthRecipe& recipe) {
    return AudioClip::fromPcm(recipe.name, recipe.rate, std::vector<std::int16_t>(frameCount(recipe), 0));
}

std::size_t SoundSynth::frameCount(const SynthRecipe& recipe) {
    return static_cast<std::size_t>(std::max(1L, std::lround(recipe.length * recipe.rate)));
}

int SoundSynth::addGameSounds(ClipLibrary& library) {
    int added = 0;
    for (SynthRecipe& recipe : GameSounds::recipes()) {
        library.addRecipe(std::move(recipe));
        ++added;
    }
    return added;
}

}  // namespace skid
