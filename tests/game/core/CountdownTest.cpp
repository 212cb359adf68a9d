/*
 * Steps the race countdown with chosen frame times and notes the frame in which its text, its
 * sound clip or the race start changes. SetUp joins the countdown to a display, an audio source
 * and short clips; the tests then call frame() and compare the recorded changes with the expected
 * ones. The default step of 1/64 s is exact in binary, so the timer gathers no rounding error and
 * changes can be pinned to frame numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/core/TrackFixture.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Log.hpp"

namespace core_test {
namespace {

using Changes = std::vector<std::pair<int, std::string>>;  // frame, what happened

skid::AudioOptions headlessOptions() {
    skid::AudioOptions o;
    o.headless = true;
    o.gameSounds = false;
    return o;
}

// A track with the four texts 3, 2, 1, GO and a beep for each but the third, in 1/64 s frames.
class CountdownTest : public ::testing::Test, public TrackFixture {
  protected:
    // The countdown and its manager object are used only after build(), and world.start() comes
    // last so that the countdown starts with its display and beeps already set.
    void SetUp() override {
        world.context().audio = &device;
        for (const char* name : {"beep3", "beep2", "go"}) {
            std::vector<float> samples(4410, 0.25f);  // 0.1 s
            device.clips().add(*skid::AudioClip::fromFloats(name, 44100, samples));
        }
        storeChoices("Arcade", 1);
        build();
        audio = &managerObject->addComponent<skid::AudioSource>();
        display = &world.scene().createObject("Txt_Countdown").addComponent<skid::Text>();
        countdown->txt_Countdown = display;
        countdown->list_Audio = {"beep3", "beep2", "", "go"};
        world.start();
    }
    // The scene's sound source lets go of its voice before the device goes.
    void TearDown() override { world.destroyScene(); }

    // One frame of `dt` seconds; records a text change, a new clip and the race start.
    void frame(float dt = 1.0f / 64.0f) {
        // Counted before the step, so the first frame is 1 and startFrame can keep 0 for "not
        // started".
        ++frameNo;
        world.loop().runFrame(world.scene(), dt);
        if (display->text != lastText) {
            lastText = display->text;
            texts.emplace_back(frameNo, lastText);
        }
        if (audio->clip() != lastClip) {
            lastClip = audio->clip();
            sounds.emplace_back(frameNo, lastClip);
        }
        if (lapCounter->startTimer && !startFrame)
            startFrame = frameNo;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // Derived members are destroyed before the base classes, so the device goes before the track's
    // world; hence the explicit destroyScene in TearDown.
    skid::AudioDevice device{headlessOptions()};
    skid::AudioSource* audio = nullptr;
    skid::Text* display = nullptr;
    int frameNo = 0;
    std::string lastText, lastClip;
    Changes texts, sounds;
    int startFrame = 0;
};

TEST_F(CountdownTest, ShowsOneTextPerSecondWithItsBeepAndStartsTheRaceOnTheLast) {
    frame();
    EXPECT_FLOAT_EQ(countdown->Timer, 4.0f - 1.0f / 64.0f) << "armed by the set-up in the first frame";
    EXPECT_TRUE(audio->isPlaying());
    // 192 frames in all take exactly 3 s off the 4 and leave Timer at 1.0, which is not yet below
    // a second; frame 193 is.
    frames(191);
    EXPECT_EQ(startFrame, 0);
    EXPECT_TRUE(slot(0)->b_CountdownActivate);
    frame();
    // The race starts once, in the step in which less than a second remains.
    EXPECT_EQ(startFrame, 193);
    EXPECT_FALSE(slot(0)->b_CountdownActivate);
    // Cleared by hand so that a second RaceStart would show as the flag coming back.
    lapCounter->startTimer = false;
    frames(200);
    EXPECT_FALSE(lapCounter->startTimer) << "RaceStart is called exactly once";

    EXPECT_EQ(texts, (Changes{{1, "3"}, {65, "2"}, {129, "1"}, {193, "GO"}, {256, ""}}));
    EXPECT_EQ(sounds, (Changes{{1, "beep3"}, {65, "beep2"}, {193, "go"}})) << "the third text has no sound";
    EXPECT_LE(countdown->Timer, 0.0f);
}

TEST_F(CountdownTest, ALongFrameSkipsTheTextsItJumpsOverAndTheRaceStillStarts) {
    // Raises the loop's limit on a single frame so the 2 s and 2.5 s steps below arrive whole.
    world.loop().setMaxFrameTime(3);
    frame();      // "3"
    frame(2.0f);  // 1.98 s left: "2" is skipped
    EXPECT_EQ(display->text, "1");
    EXPECT_EQ(startFrame, 0);
    frame(2.5f);  // below zero: the "GO" step never happens
    EXPECT_EQ(texts, (Changes{{1, "3"}, {2, "1"}, {3, ""}}));
    EXPECT_EQ(sounds, (Changes{{1, "beep3"}})) << "only the texts actually shown sound";
    EXPECT_EQ(startFrame, 3);
    EXPECT_FALSE(slot(0)->b_CountdownActivate);
}

TEST_F(CountdownTest, PauseFreezesTheCountAndItsSoundUntilResumed) {
    frames(66);  // "2" and its beep started a frame ago
    ASSERT_EQ(display->text, "2");
    ASSERT_TRUE(audio->isPlaying());
    countdown->Pause();
    EXPECT_TRUE(countdown->b_Pause);
    EXPECT_TRUE(audio->isPaused());
    const float frozen = countdown->Timer;
    // 300 frames are about 4.7 s, longer than the whole count, so a timer still running would
    // reach its end.
    frames(300);
    EXPECT_EQ(countdown->Timer, frozen);
    EXPECT_EQ(display->text, "2");
    EXPECT_TRUE(audio->isPaused()) << "the beep stands still";
    EXPECT_EQ(startFrame, 0);

    countdown->Pause();
    EXPECT_FALSE(countdown->b_Pause);
    EXPECT_TRUE(audio->isPlaying()) << "the beep goes on where it stopped";
    // 66 frames before the pause and 63 after it make 129, the frame at which "1" appears in an
    // unpaused count.
    frames(63);
    EXPECT_EQ(display->text, "1");
    EXPECT_EQ(texts.back().first, 66 + 300 + 63) << "the count resumed where it stood";
}

TEST(CountdownSetupTest, WithoutTextsTheRaceStartsAsSoonAsTheCountIsArmed) {
    TrackFixture t;
    t.storeChoices("Arcade", 1);
    t.build();
    // Cleared between build() and open(), so the count is armed with an empty list.
    t.countdown->list_Txt.clear();
    skid::Log::Capture log;
    t.open();
    EXPECT_TRUE(log.contains("Zorvel : The countdown has no texts"));
    EXPECT_TRUE(t.lapCounter->startTimer);
    EXPECT_FALSE(t.slot(0)->b_CountdownActivate);
}

}  // namespace
}  // namespace core_test
