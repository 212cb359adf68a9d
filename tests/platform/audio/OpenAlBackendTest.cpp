/*
 * Plays voices through AudioDevice on the OpenAL backend and asks AL itself whether its sources
 * match. The fixture selects the null driver before the first AL call, builds a device with the
 * test clips and keeps a typed pointer to its backend, whose sourceOf maps a voice to its AL
 * source. The tests follow that source from first play through pause, stop and a change of clip to
 * its reuse by a later voice. The last test opens a device that cannot exist and expects the
 * silent backend in its place.
 */
#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioTestClips.hpp"
#include "platform/audio/OpenAlBackend.hpp"
#include "platform/engine/Log.hpp"

namespace skid::test {
namespace {

// OpenAL Soft reads ALSOFT_DRIVERS once, at its first call in the process, so every test here uses the
// null driver; the failure path is forced through a device name no driver knows.
class OpenAlBackendTest : public ::testing::Test {
  protected:
    // Runs before the first SetUp of the suite, hence before a device is made. The final 1
    // overwrites a value already set in the environment.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override {
        AudioOptions o;
        o.gameSounds = false;
        audio = deviceWithTestClips(o);
        // GTEST_SKIP returns from SetUp and the test body is not run, so al may stay null here.
        if (audio->isSilent())
            GTEST_SKIP() << "OpenAL Soft's null driver did not open, so there is no AL state to check";
        al = dynamic_cast<OpenAlBackend*>(&audio->backend());
        ASSERT_NE(al, nullptr);
    }

    // The voice must have a source, meaning it has been played and not yet released; sourceOf
    // gives 0 otherwise, which names no AL source.
    ALint sourceInt(VoiceId id, ALenum what) const {
        ALint v = 0;
        alGetSourcei(al->sourceOf(id), what, &v);
        return v;
    }
    float sourceFloat(VoiceId id, ALenum what) const {
        ALfloat v = 0;
        alGetSourcef(al->sourceOf(id), what, &v);
        return v;
    }
    // Creates the voice and sets its clip but does not play it, so no AL source is tied to it yet.
    VoiceId voiceWith(const char* clip, VoiceParams p = {}) {
        VoiceId id = audio->createVoice(p);
        audio->setVoiceClip(id, clip);
        return id;
    }

    std::unique_ptr<AudioDevice> audio;
    OpenAlBackend* al = nullptr;
};

TEST_F(OpenAlBackendTest, SourceStateFollowsTheVoice) {
    EXPECT_FALSE(audio->isSilent());
    EXPECT_EQ(audio->backendName(), "openal");
    VoiceId v = voiceWith("long");
    EXPECT_EQ(al->sourceOf(v), 0u);  // no AL source until it first plays

    audio->play(v);
    ASSERT_NE(al->sourceOf(v), 0u);
    EXPECT_EQ(sourceInt(v, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceInt(v, AL_LOOPING), AL_FALSE);
    // Kept to show further down that a new clip brings a different buffer.
    ALint buffer = sourceInt(v, AL_BUFFER);
    ALint frequency = 0;
    alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &frequency);
    EXPECT_EQ(frequency, 22050);

    audio->pause(v);
    EXPECT_EQ(sourceInt(v, AL_SOURCE_STATE), AL_PAUSED);
    audio->resume(v);
    EXPECT_EQ(sourceInt(v, AL_SOURCE_STATE), AL_PLAYING);
    audio->stop(v);
    EXPECT_EQ(sourceInt(v, AL_SOURCE_STATE), AL_STOPPED);

    // A new clip stops the voice; playing again puts the new buffer on the same source.
    audio->play(v);
    audio->setVoiceClip(v, "one");
    EXPECT_EQ(sourceInt(v, AL_SOURCE_STATE), AL_STOPPED);
    audio->play(v);
    EXPECT_NE(sourceInt(v, AL_BUFFER), buffer);
    EXPECT_EQ(sourceInt(v, AL_SOURCE_STATE), AL_PLAYING);
    // AL holds on to an error until it is asked for, so this one check covers the earlier calls of
    // the test as well.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(OpenAlBackendTest, SettingsAndMasterVolumeReachAl) {
    VoiceParams p;
    p.volume = 0.6f;
    p.pitch = 1.5f;
    p.loop = true;
    VoiceId v = voiceWith("long", p);
    audio->play(v);
    EXPECT_FLOAT_EQ(sourceFloat(v, AL_GAIN), 0.6f);
    EXPECT_FLOAT_EQ(sourceFloat(v, AL_PITCH), 1.5f);
    EXPECT_EQ(sourceInt(v, AL_LOOPING), AL_TRUE);

    p.mute = true;
    p.loop = false;
    audio->setVoiceParams(v, p);
    // Mute brings the gain to 0 while volume is still 0.6 in the params.
    EXPECT_EQ(sourceFloat(v, AL_GAIN), 0.0f);
    EXPECT_EQ(sourceInt(v, AL_LOOPING), AL_FALSE);

    audio->setMasterVolume(0.25f);
    ALfloat master = 0;
    // Master volume is set on AL's listener, which scales all sources, and not multiplied into
    // each source's gain.
    alGetListenerf(AL_GAIN, &master);
    EXPECT_FLOAT_EQ(master, 0.25f);
}

TEST_F(OpenAlBackendTest, PositionalVoicePansTowardTheSource) {
    VoiceParams p;
    p.spatialBlend = 1;
    VoiceId right = audio->createVoice(p, {3, 0, 0});
    VoiceId ahead = audio->createVoice(p, {0, 0, 5});
    audio->setVoiceClip(right, "long");
    audio->setVoiceClip(ahead, "long");
    audio->play(right);
    audio->play(ahead);
    ALfloat x = 0, y = 0, z = 0;
    alGetSource3f(al->sourceOf(right), AL_POSITION, &x, &y, &z);
    // The source is placed at the unit direction, so a voice 3 to the right reads x = 1. Distance
    // is carried by the gain instead: 1/5 = 0.2 for the voice 5 ahead.
    EXPECT_NEAR(x, 1, 1e-5);
    alGetSource3f(al->sourceOf(ahead), AL_POSITION, &x, &y, &z);
    EXPECT_NEAR(z, -1, 1e-5);  // ahead of the game's camera is AL's -z
    EXPECT_FLOAT_EQ(sourceFloat(ahead, AL_GAIN), 0.2f);
}

TEST_F(OpenAlBackendTest, FinishedOneShotGivesItsSourceBack) {
    VoiceId shot = audio->playOneShot("quarter", {}, {});
    // Kept as a plain AL name, because sourceOf gives 0 once the voice has ended.
    const ALuint source = al->sourceOf(shot);
    ASSERT_NE(source, 0u);
    EXPECT_EQ(sourceInt(shot, AL_SOURCE_STATE), AL_PLAYING);
    // 20 frames are 0.33 s, past the end of the 0.25 s clip.
    for (int i = 0; i < 20; ++i)
        audio->update(1.0f / 60.0f);
    EXPECT_EQ(audio->voice(shot), nullptr);
    EXPECT_EQ(al->sourceOf(shot), 0u);
    ALint state = 0, buffer = -1;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFER, &buffer);
    EXPECT_EQ(state, AL_STOPPED);
    // Buffer 0 means none is attached, so the idle source no longer holds on to the clip's data.
    EXPECT_EQ(buffer, 0);

    // The freed source serves the next voice.
    VoiceId next = audio->playOneShot("one", {}, {});
    EXPECT_EQ(al->sourceOf(next), source);
}

TEST_F(OpenAlBackendTest, UnknownDeviceFallsBackToTheSilentBackendThatStillKeepsTime) {
    Log::Capture log;
    AudioOptions o;
    o.gameSounds = false;
    o.deviceName = "Skidline test: no such device";
    auto fallback = deviceWithTestClips(o);
    EXPECT_TRUE(fallback->isSilent());
    EXPECT_EQ(fallback->backendName(), "silent");
    EXPECT_TRUE(log.contains("sound is off"));

    VoiceId v = fallback->createVoice();
    fallback->setVoiceClip(v, "one");
    EXPECT_TRUE(fallback->play(v));
    fallback->update(0.5f);
    EXPECT_TRUE(fallback->isPlaying(v));
    // The silent backend plays nothing, yet update still moves the cursor by the 0.5 s passed in,
    // so voices end on time without sound.
    EXPECT_NEAR(fallback->voice(v)->cursor, 0.5, 1e-6);
}

}  // namespace
}  // namespace skid::test
