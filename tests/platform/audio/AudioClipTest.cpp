/*
 * Checks which PCM input becomes an AudioClip, how float samples turn into 16-bit ones, and how
 * ClipLibrary shares and replaces clips by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/engine/Log.hpp"

namespace skid::test {
namespace {

TEST(AudioClipTest, OnlyNamedMonoClipsAtTheSupportedRatesAreMade) {
    struct Case {
        const char* name;
        int rate;
        std::size_t samples;
        bool made;
    };
    for (Case c : {Case{"a", 44100, 10, true}, Case{"b", 22050, 10, true}, Case{"c", 48000, 10, false},
                   Case{"", 44100, 10, false}, Case{"d", 44100, 0, false}}) {
        SCOPED_TRACE(c.rate);
        Log::Capture log;
        auto clip = AudioClip::fromPcm(c.name, c.rate, std::vector<std::int16_t>(c.samples, 1));
        EXPECT_EQ(clip.has_value(), c.made);
        // Each refusal logs exactly one warning, and a clip that is made logs none.
        EXPECT_EQ(log.count(LogLevel::Warning), c.made ? 0 : 1);
    }
    EXPECT_DOUBLE_EQ(AudioClip::fromPcm("x", 22050, std::vector<std::int16_t>(11025))->duration(), 0.5);
}

TEST(AudioClipTest, FloatSamplesAreClampedAndNonNumbersBecomeSilence) {
    const float in[] = {0.5f, 1.5f, -3.0f, std::numeric_limits<float>::quiet_NaN(), -1.0f};
    auto clip = AudioClip::fromFloats("f", 44100, in);
    ASSERT_TRUE(clip);
    // Full scale is 32767 both ways: 0.5 gives 16383.5, rounded to 16384, while 1.5 clamps to
    // 32767 and -3 to -32767, so -32768 does not appear.
    EXPECT_EQ(clip->pcm(), (std::vector<std::int16_t>{16384, 32767, -32767, 0, -32767}));
}

TEST(AudioClipTest, LibraryFindsByNameAndReplacesUnderATakenName) {
    ClipLibrary lib;
    lib.add(*AudioClip::fromPcm("hit", 44100, std::vector<std::int16_t>(441)));
    auto first = lib.find("hit");
    lib.add(*AudioClip::fromPcm("hit", 44100, std::vector<std::int16_t>(882)));
    EXPECT_EQ(lib.size(), 1u);
    // 882 samples at 44100 Hz last 0.02 s, so the second clip is the one found, while first still
    // shares the 441-sample one.
    EXPECT_DOUBLE_EQ(lib.duration("hit"), 0.02);
    EXPECT_DOUBLE_EQ(first->duration(), 0.01);  // a voice holding the old clip keeps it whole
    EXPECT_EQ(lib.find("miss"), nullptr);
    EXPECT_EQ(lib.duration("miss"), 0);
}

}  // namespace
}  // namespace skid::test
