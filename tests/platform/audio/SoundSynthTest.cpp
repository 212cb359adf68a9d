#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/GameSounds.hpp"
#include "platform/audio/SoundSynth.hpp"

namespace skid::test {
namespace {

float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s)
        sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / s.size()));
}

// The step from the last sample back to the first must look like any step inside the clip: no larger
// than the largest one, in value and in slope. A click at the wrap breaks one or both.
void expectSeamless(const std::vector<float>& s) {
    const std::size_t n = s.size();
    float maxStep = 0, maxBend = 0;
    for (std::size_t i = 2; i < n; ++i) {
        maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        maxBend = std::max(maxBend, std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
    }
    // A whole-cycle tone repeats its steepest step exactly at the wrap, give or take rounding.
    const float slack = 1.001f;
    EXPECT_LE(std::abs(s[0] - s[n - 1]), maxStep * slack);
    EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), maxBend * slack);
    EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), maxBend * slack);
}

TEST(SoundSynthTest, GameSoundsAreAllPresentAudibleAndUnclipped) {
    ClipLibrary library;
    EXPECT_EQ(SoundSynth::addGameSounds(library), 12);
    const std::vector<std::string> expected = {"beep",       "click",   "engine", "explosion",
                                               "go",         "grenade", "gun",    "impact",
                                               "menu_music", "respawn", "rocket", "skid"};
    EXPECT_EQ(library.names(), expected);

    for (const SynthRecipe& r : GameSounds::recipes()) {
        SCOPED_TRACE(r.name);
        auto clip = library.find(r.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->duration(), r.length, 1.0 / r.rate);
        int peak = 0;
        for (std::int16_t v : clip->pcm())
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32767);  // nothing pinned at full scale
        EXPECT_GT(peak, 32767 / 2);
        EXPECT_GT(rms(SoundSynth::render(r)), 0.05f);
    }
}

TEST(SoundSynthTest, RenderingIsTheSameEveryTimeAndEachClipHasItsOwnNoise) {
    const std::vector<SynthRecipe> recipes = GameSounds::recipes();
    for (const SynthRecipe& r : recipes)
        EXPECT_EQ(SoundSynth::render(r), SoundSynth::render(r)) << r.name;

    SynthRecipe a{.name = "hiss", .layers = {{.kind = SynthLayer::Kind::Noise, .from = 3000}}};
    SynthRecipe b = a;
    b.seed = a.seed + 1;
    EXPECT_NE(SoundSynth::render(a), SoundSynth::render(b));
}

TEST(SoundSynthTest, OneShotsStartAndEndInSilence) {
    for (const SynthRecipe& r : GameSounds::recipes()) {
        if (r.loop)
            continue;
        SCOPED_TRACE(r.name);
        const std::vector<float> s = SoundSynth::render(r);
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
}

TEST(SoundSynthTest, LoopsWrapWithoutAClick) {
    std::vector<SynthRecipe> loops;
    for (const SynthRecipe& r : GameSounds::recipes()) {
        if (r.loop)
            loops.push_back(r);
    }
    EXPECT_EQ(loops.size(), 3u);

    // What breaks a loop: a tone that does not fit the loop a whole number of times, a slow filter
    // that starts the loop from rest, and a note that rings past the end.
    const SynthRecipe offCycle{
        .name = "off_cycle",
        .length = 0.5f,
        .loop = true,
        .layers = {{.from = 101.3f, .partials = {1.0f, 0.5f}, .wobbleRate = 3.3f, .wobbleDepth = 0.5f}}};
    const SynthRecipe slowNoise{.name = "slow_noise",
                                .length = 0.5f,
                                .loop = true,
                                .layers = {{.kind = SynthLayer::Kind::Noise, .from = 40}}};
    const SynthRecipe ringing{.name = "ringing",
                              .length = 0.5f,
                              .loop = true,
                              .layers = {{.from = 330, .start = 0.4f, .length = 0.3f, .decay = 0.5f}}};
    loops.insert(loops.end(), {offCycle, slowNoise, ringing});

    for (const SynthRecipe& r : loops) {
        SCOPED_TRACE(r.name);
        expectSeamless(SoundSynth::render(r));
    }
}

}  // namespace
}  // namespace skid::test
