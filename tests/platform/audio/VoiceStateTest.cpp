/*
 * Drives a headless AudioDevice with hand-fed time steps and checks the life of its voices: play,
 * pause, resume, stop, end of clip and release. A voice is created, given a clip and played
 * through its VoiceId, and update moves its cursor by elapsed time times pitch. The tests read
 * state, cursor, params and mix back through voice(id), which gives null once the id no longer
 * names a live voice. The fixture makes a new device for each test, so no voices carry over.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioTestClips.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"

namespace skid::test {
namespace {

// As a float 1/60 rounds slightly up, so 15 steps add up to just over 0.25 s, not just under; the
// exact frame counts below depend on that.
constexpr float kFrame = 1.0f / 60.0f;

class VoiceStateTest : public ::testing::Test {
  protected:
    VoiceId voiceWith(const char* clip, bool loop = false) {
        VoiceParams p;
        p.loop = loop;
        VoiceId id = audio->createVoice(p);
        audio->setVoiceClip(id, clip);
        return id;
    }
    // state and cursor dereference voice(id) unchecked, so they are for ids that are still live.
    // Where a voice may be gone, the tests compare voice(id) with null instead.
    VoiceState state(VoiceId id) const { return audio->voice(id)->state; }
    double cursor(VoiceId id) const { return audio->voice(id)->cursor; }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i)
            audio->update(kFrame);
    }

    std::unique_ptr<AudioDevice> audio = deviceWithTestClips();
};

TEST_F(VoiceStateTest, HeadlessDeviceIsSilentAndKeepsTheState) {
    EXPECT_TRUE(audio->isSilent());
    EXPECT_EQ(audio->backendName(), "silent");
}

TEST_F(VoiceStateTest, PauseHoldsTheClipTimeAndResumeContinuesFromIt) {
    VoiceId v = voiceWith("one");
    ASSERT_TRUE(audio->play(v));
    audio->update(0.3f);
    EXPECT_NEAR(cursor(v), 0.3, 1e-6);

    audio->pause(v);
    EXPECT_EQ(state(v), VoiceState::Paused);
    EXPECT_FALSE(audio->isPlaying(v));
    audio->update(0.5f);  // game time keeps running while paused
    EXPECT_NEAR(cursor(v), 0.3, 1e-6);

    audio->resume(v);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->update(0.2f);
    EXPECT_NEAR(cursor(v), 0.5, 1e-6);

    audio->stop(v);
    EXPECT_EQ(state(v), VoiceState::Stopped);
    // Stop rewinds at once, without waiting for an update, which sets it apart from pause.
    EXPECT_EQ(cursor(v), 0);
    ASSERT_TRUE(audio->play(v));
    EXPECT_EQ(cursor(v), 0);
}

TEST_F(VoiceStateTest, ResumeAndPauseOnlyActFromTheirOwnState) {
    VoiceId v = voiceWith("one");
    audio->resume(v);  // stopped: resume must not start it
    EXPECT_EQ(state(v), VoiceState::Stopped);
    audio->pause(v);
    EXPECT_EQ(state(v), VoiceState::Stopped);

    audio->play(v);
    audio->update(0.4f);
    audio->resume(v);  // playing: no restart, no jump
    EXPECT_EQ(state(v), VoiceState::Playing);
    EXPECT_NEAR(cursor(v), 0.4, 1e-6);

    audio->pause(v);
    audio->play(v);  // play always restarts, paused or not
    EXPECT_EQ(state(v), VoiceState::Playing);
    EXPECT_EQ(cursor(v), 0);
}

TEST_F(VoiceStateTest, OneShotEndsAfterItsDurationOverPitchAndIsFreed) {
    struct Case {
        float pitch;
        int framesToEnd;  // 0.25 s clip: ceil(0.25 / pitch · 60)
    };
    // Pitch 2 needs 0.25 / 2 · 60 = 7.5 frames, so the voice ends within the 8th; pitch 0.5 takes
    // twice the 15 frames of pitch 1.
    for (Case c : {Case{1.0f, 15}, Case{2.0f, 8}, Case{0.5f, 30}}) {
        SCOPED_TRACE(c.pitch);
        VoiceParams p;
        p.pitch = c.pitch;
        p.loop = true;  // a one-shot never loops, whatever its source says
        const std::size_t before = audio->voiceCount();
        VoiceId shot = audio->playOneShot("quarter", p, {});
        ASSERT_TRUE(shot.valid());
        EXPECT_FALSE(audio->voice(shot)->params.loop);
        // Stops one frame short, so that a voice ending early fails here and one ending late fails
        // after the next frame.
        runFrames(c.framesToEnd - 1);
        EXPECT_TRUE(audio->isPlaying(shot));
        runFrames(1);
        // The update that reaches the end also frees the voice, so the id is stale and the count
        // is back to its old value.
        EXPECT_EQ(audio->voice(shot), nullptr);
        EXPECT_EQ(audio->voiceCount(), before);
    }
}

TEST_F(VoiceStateTest, LoopNeverEndsAndAPlainVoiceStopsButStays) {
    VoiceId loop = voiceWith("quarter", true);
    VoiceId once = voiceWith("quarter", false);
    audio->play(loop);
    audio->play(once);
    // 600 frames are 10 s, about 40 passes through the 0.25 s clip; the cursor wraps back into the
    // clip rather than growing.
    runFrames(600);
    EXPECT_TRUE(audio->isPlaying(loop));
    EXPECT_GE(cursor(loop), 0.0);
    EXPECT_LT(cursor(loop), 0.25);
    ASSERT_NE(audio->voice(once), nullptr);
    EXPECT_EQ(state(once), VoiceState::Stopped);
    EXPECT_EQ(cursor(once), 0);

    // Clearing the loop lets it run out.
    VoiceParams p = audio->voice(loop)->params;
    p.loop = false;
    audio->setVoiceParams(loop, p);
    // 16 frames are about 0.267 s, longer than the clip, so it runs out wherever the cursor stood
    // when the loop was cleared.
    runFrames(16);
    EXPECT_FALSE(audio->isPlaying(loop));
}

TEST_F(VoiceStateTest, SettingsAreStoredAndShapeTheMix) {
    VoiceId v = voiceWith("one");
    VoiceParams p;
    p.volume = 1.7f;  // out of range: kept to 0..1
    p.pitch = 1.3f;
    audio->setVoiceParams(v, p);
    EXPECT_EQ(audio->voice(v)->params.volume, 1.0f);
    EXPECT_EQ(audio->voice(v)->params.pitch, 1.3f);
    // setVoiceParams refreshes the mix itself; no update has run yet.
    EXPECT_EQ(audio->voice(v)->mix.pitch, 1.3f);

    p.volume = 0.4f;
    audio->setVoiceParams(v, p);
    EXPECT_FLOAT_EQ(audio->voice(v)->mix.gain, 0.4f);
    p.mute = true;
    audio->setVoiceParams(v, p);
    EXPECT_TRUE(audio->voice(v)->params.mute);
    EXPECT_EQ(audio->voice(v)->mix.gain, 0.0f);
    EXPECT_EQ(audio->voice(v)->params.volume, 0.4f);  // unmuting gives the volume back

    // A muted voice still plays on: its time runs.
    audio->play(v);
    audio->update(0.5f);
    // The cursor counts clip time: 0.5 s at pitch 1.3 is 0.65 s of the clip.
    EXPECT_NEAR(cursor(v), 0.5 * 1.3, 1e-6);

    for (auto [in, out] : {std::pair{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.0f, 1.0f}}) {
        audio->setMasterVolume(in);
        EXPECT_EQ(audio->masterVolume(), out);
    }
}

TEST_F(VoiceStateTest, UnknownClipIsSilentAndLoggedOnce) {
    Log::Capture log;
    VoiceId v = voiceWith("one");
    audio->play(v);
    EXPECT_FALSE(audio->setVoiceClip(v, "no_such_clip"));
    EXPECT_EQ(state(v), VoiceState::Stopped);  // the old clip does not go on
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(audio->play(v));
        EXPECT_FALSE(audio->playOneShot("no_such_clip", {}, {}).valid());
        audio->update(kFrame);
    }
    EXPECT_FALSE(audio->isPlaying(v));
    // One warning covers the failed setVoiceClip, five plays and five one-shots, so a bad name
    // asked for in every frame does not flood the log.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("no_such_clip"));

    EXPECT_FALSE(audio->setVoiceClip(v, ""));  // no clip at all is not an error
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(VoiceStateTest, ReleasedIdsGoStaleEvenWhenTheSlotIsReused) {
    VoiceId old = voiceWith("one");
    audio->releaseVoice(old);
    VoiceId fresh = voiceWith("long");
    // The slot is the same, so the ids must differ in something else for the device to tell the
    // old one apart.
    EXPECT_EQ(fresh.slot, old.slot);
    EXPECT_EQ(audio->voice(old), nullptr);
    // Calls with a stale id do nothing; if they acted on the slot, they would start, stop or free
    // the new voice.
    audio->play(old);
    EXPECT_FALSE(audio->isPlaying(fresh));
    audio->play(fresh);
    audio->stop(old);
    audio->releaseVoice(old);
    EXPECT_TRUE(audio->isPlaying(fresh));
}

TEST_F(VoiceStateTest, FrameUpdateAdvancesOncePerRenderedFrame) {
    VoiceId v = voiceWith("one");
    audio->play(v);
    GameTime t;
    t.frameTime = 0.1f;
    t.frameCount = 7;
    audio->updateFrame(t);
    // The frame count decides whether the clock moves: a repeat of frame 7 is ignored, and frame 8
    // adds another 0.1 s.
    audio->updateFrame(t);  // a second scene asking in the same frame
    EXPECT_NEAR(cursor(v), 0.1, 1e-6);
    t.frameCount = 8;
    audio->updateFrame(t);
    EXPECT_NEAR(cursor(v), 0.2, 1e-6);
}

}  // namespace
}  // namespace skid::test
