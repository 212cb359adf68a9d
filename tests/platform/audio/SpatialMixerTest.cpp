/*
 * Checks that SpatialMixer::mix turns a voice and a listener pose into the expected gain,
 * direction and pitch. voiceAt builds the voices with a fixed distance range, and the mixer is
 * called directly, without a device or clips. The direction it returns is in the listener's own
 * axes, with +z ahead and +x to the right.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SpatialMixer.hpp"

namespace skid::test {
namespace {

// The range of 1 to 20 feeds the expected gains: within 1 the gain is full, at 4 it is 1/4, and
// past 20 it stays at 1/20 = 0.05.
Voice voiceAt(Vec3 position, float blend, float volume = 1) {
    Voice v;
    v.position = position;
    v.params.spatialBlend = blend;
    v.params.volume = volume;
    v.params.minDistance = 1;
    v.params.maxDistance = 20;
    return v;
}

TEST(SpatialMixerTest, BlendMixesStereoAndPositionalGainAndPanning) {
    const float diag = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vec3 position;
        float blend;
        float gain;
        Vec3 direction;
    };
    // Blend interpolates both the gain and the angle from straight ahead. Half blend at distance 4
    // gives 0.5 · 1 + 0.5 · 0.25 = 0.625. A quarter blend gives 0.75 + 0.25 · 0.25 = 0.8125, and a
    // quarter of the 180 degrees to a source behind is 45, hence diag.
    const Case cases[] = {
        {"stereo ignores distance and side", {8, 0, 0}, 0, 1, {0, 0, 1}},
        {"positional near: full gain, panned right", {0.5f, 0, 0}, 1, 1, {1, 0, 0}},
        {"positional falls off as 1/d", {4, 0, 0}, 1, 0.25f, {1, 0, 0}},
        {"positional stops falling beyond max", {0, 0, 50}, 1, 0.05f, {0, 0, 1}},
        {"half blend: half-way gain and angle", {4, 0, 0}, 0.5f, 0.625f, {diag, 0, diag}},
        {"quarter blend behind stays nearly centred", {0, 0, -4}, 0.25f, 0.8125f, {diag, 0, diag}},
        {"positional behind", {0, 0, -2}, 1, 0.5f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VoiceMix m = SpatialMixer::mix(voiceAt(c.position, c.blend), {});
        EXPECT_NEAR(m.gain, c.gain, 1e-5);
        EXPECT_NEAR(m.direction.x, c.direction.x, 1e-5);
        EXPECT_NEAR(m.direction.y, c.direction.y, 1e-5);
        EXPECT_NEAR(m.direction.z, c.direction.z, 1e-5);
    }
}

TEST(SpatialMixerTest, DirectionIsTakenInTheListenerAxes) {
    // A listener at (10, 0, 0) turned to look down -x hears a source at the origin straight ahead.
    const ListenerPose listener{{10, 0, 0}, Quat::euler(0, -90, 0)};
    const VoiceMix ahead = SpatialMixer::mix(voiceAt({0, 0, 0}, 1), listener);
    EXPECT_NEAR(ahead.direction.z, 1, 1e-5);
    EXPECT_NEAR(ahead.gain, 0.1f, 1e-5);
    // Facing -x puts +z on the right hand, so an offset of 3 along z pans fully right.
    const VoiceMix right = SpatialMixer::mix(voiceAt({10, 0, 3}, 1), listener);
    EXPECT_NEAR(right.direction.x, 1, 1e-5);
}

TEST(SpatialMixerTest, MuteVolumeScaleAndPitchShapeTheMix) {
    Voice v = voiceAt({}, 0, 0.5f);
    v.volumeScale = 0.3f;
    v.params.pitch = -1;  // never runs backwards
    VoiceMix m = SpatialMixer::mix(v, {});
    // 0.5 volume times 0.3 scale.
    EXPECT_FLOAT_EQ(m.gain, 0.15f);
    EXPECT_EQ(m.pitch, 0.0f);
    v.params.mute = true;
    EXPECT_EQ(SpatialMixer::mix(v, {}).gain, 0.0f);
}

}  // namespace
}  // namespace skid::test
