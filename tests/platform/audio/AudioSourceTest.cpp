/*
 * Runs AudioSource and AudioListener components in a small world against a device without output,
 * then reads the device's voices to see what would be heard. Settings go from the source into the
 * params of its voices, the main one and its one-shots, and the device turns those and the
 * listener's pose into a gain and a direction. Time moves only when the world runs frames, so
 * positions in a clip and the ends of voices can be checked exactly. The device has to be in the
 * world's context before components use it and has to outlive the scene.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioTestClips.hpp"
#include "platform/engine/Log.hpp"
#include "support/TestWorld.hpp"

namespace skid::test {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    // Member initializers have run by now, so the device exists and is in the context before a
    // test adds its first component.
    AudioSourceTest() { world.context().audio = audio.get(); }

    // Call it before the source starts if playOnStart is to matter, since that flag is acted on at
    // start.
    AudioSource& sourceOn(SceneObject& o, const char* clip, bool loop = false, bool playOnStart = false) {
        AudioSource& s = o.addComponent<AudioSource>();
        s.setClip(clip);
        s.setLoop(loop);
        s.setPlayOnStart(playOnStart);
        return s;
    }
    // Only for ids whose voice is still alive, because a finished or released voice gives null
    // here.
    const Voice& voiceOf(VoiceId id) const { return *audio->voice(id); }
    Scene& scene() { return world.scene(); }

    std::unique_ptr<AudioDevice> audio = deviceWithTestClips();
    TestWorld world;  // declared after the device, so the scene goes first
};

TEST_F(AudioSourceTest, PlayOnStartLoopPausesAndResumesWhereItStopped) {
    AudioSource& engine = sourceOn(scene().createObject("Car"), "quarter", true, true);
    world.start();
    // Starting the world plays nothing yet; play-on-start takes effect with the first frame.
    EXPECT_FALSE(engine.isPlaying());
    world.runFrames(40);  // 0.67 s, well past the end of the 0.25 s clip
    EXPECT_TRUE(engine.isPlaying());

    engine.pause();
    const double at = engine.time();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_TRUE(engine.isPaused());
    world.runSeconds(1);
    EXPECT_DOUBLE_EQ(engine.time(), at);
    engine.unpause();
    EXPECT_TRUE(engine.isPlaying());
    world.runFrame();
    // The second spent paused does not count: one frame after resuming, the time is just 1/60 s
    // further on.
    EXPECT_NEAR(engine.time(), at + 1.0 / 60, 1e-6);

    engine.unpause();  // not paused: nothing happens
    EXPECT_NEAR(engine.time(), at + 1.0 / 60, 1e-6);
    engine.stop();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_FALSE(engine.isPaused());
}

TEST_F(AudioSourceTest, PlayReplacesTheClipAndRestarts) {
    AudioSource& s = sourceOn(scene().createObject("Countdown"), "long");
    world.start();
    s.play();
    world.runSeconds(0.5);
    s.play();
    // Without the restart this would read 0.5.
    EXPECT_EQ(s.time(), 0);
    world.runSeconds(0.5);
    s.setClip("one");
    // Changing the clip stops playback, and the new clip needs its own play().
    EXPECT_FALSE(s.isPlaying());
    s.play();
    EXPECT_EQ(voiceOf(s.voice()).clip->name(), "one");
    EXPECT_EQ(s.time(), 0);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, VoicesFollowTheObjectAndTakeTheSourceSettings) {
    SceneObject& car = scene().createObject("Car");
    SceneObject& exhaust = scene().createObject("Exhaust", &car);
    exhaust.transform().setLocalPosition({0, 0, -0.5f});
    AudioSource& s = sourceOn(exhaust, "long", true, true);
    world.start();
    world.runFrame();
    // Made while the main voice runs, so the checks below cover both kinds of voice at once.
    s.playOneShot("one", 0.5f);
    ASSERT_EQ(s.oneShots().size(), 1u);
    const VoiceId shot = s.oneShots()[0];

    car.transform().setPosition({10, 0, 0.5f});
    world.runFrame();
    // The exhaust sits 0.5 behind the car, so a car at z 0.5 puts it at z 0. Both voices move
    // although only the parent did.
    EXPECT_EQ(voiceOf(s.voice()).position, (Vec3{10, 0, 0}));
    EXPECT_EQ(voiceOf(shot).position, (Vec3{10, 0, 0}));

    s.setVolume(0.5f);
    s.setPitch(1.4f);
    s.setSpatialBlend(0.25f);
    for (VoiceId id : {s.voice(), shot}) {
        const VoiceParams& p = voiceOf(id).params;
        EXPECT_EQ(p.volume, 0.5f);
        EXPECT_EQ(p.pitch, 1.4f);
        EXPECT_EQ(p.spatialBlend, 0.25f);
    }
    EXPECT_TRUE(voiceOf(s.voice()).params.loop);
    // A one-shot does not take over the loop flag, or it would never end.
    EXPECT_FALSE(voiceOf(shot).params.loop);
    // Source volume 0.5 times one-shot volume 0.5, times the blend: 0.75 is heard at full level
    // and 0.25 falls off as 1/10 at distance 10. That is 0.25 * 0.775 = 0.19375.
    EXPECT_FLOAT_EQ(voiceOf(shot).mix.gain, 0.5f * 0.5f * (0.75f + 0.25f * 1.0f / 10.0f));
    s.setMute(true);
    EXPECT_EQ(voiceOf(s.voice()).mix.gain, 0.0f);
    EXPECT_EQ(voiceOf(shot).mix.gain, 0.0f);
}

TEST_F(AudioSourceTest, OneShotSoundsOverTheClipAndEndsAfterItsLength) {
    AudioSource& s = sourceOn(scene().createObject("Ui"), "long");
    world.start();
    world.runFrame();
    s.playOneShot("quarter");
    EXPECT_TRUE(s.isPlaying());  // a one-shot alone counts as playing
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    // The paused second must not use up the 0.25 s one-shot: after resuming it still sounds at 0.2
    // s and is over at 0.3 s.
    world.runSeconds(1);
    s.unpause();
    world.runSeconds(0.2);
    EXPECT_TRUE(s.isPlaying());
    world.runSeconds(0.1);
    EXPECT_FALSE(s.isPlaying());
    // The source may still list the finished id, but the device must no longer have a voice for
    // it.
    EXPECT_TRUE(s.oneShots().empty() || !audio->voice(s.oneShots()[0]));
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingSilencesTheSource) {
    SceneObject& a = scene().createObject("A");
    SceneObject& b = scene().createObject("B");
    AudioSource& sa = sourceOn(a, "long", true, true);
    sourceOn(b, "long", true, true);
    world.start();
    world.runFrame();
    sa.playOneShot("one");
    // Two loops and one one-shot.
    EXPECT_EQ(audio->voiceCount(), 3u);

    sa.setEnabled(false);
    EXPECT_FALSE(sa.isPlaying());
    // Disabling takes both the loop and the one-shot of this source; only B's loop is left.
    EXPECT_EQ(audio->voiceCount(), 1u);
    sa.play();  // a disabled source cannot play
    EXPECT_EQ(audio->voiceCount(), 1u);
    sa.setEnabled(true);  // comes back from the start, as when the scene began
    EXPECT_TRUE(sa.isPlaying());
    EXPECT_EQ(sa.time(), 0);

    scene().destroy(b);
    world.runFrame();
    // B's voice went with its object, which leaves the loop restarted on A.
    EXPECT_EQ(audio->voiceCount(), 1u);
    a.setActive(false);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, SceneChangeSilencesEverythingTheSceneStarted) {
    sourceOn(scene().createObject("Music"), "long", true, true);
    world.start();
    world.runFrame();
    AudioSource::playClipAtPoint(scene(), "long", {1, 2, 3});
    EXPECT_EQ(audio->voiceCount(), 2u);
    // The clip at a point was not started through a source of the test, yet it has to end with the
    // scene too.
    world.destroyScene();
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, ClipAtPointIsPositionalAndGoesWhenDone) {
    world.start();
    world.runFrame();
    const VoiceId id = AudioSource::playClipAtPoint(scene(), "quarter", {4, 0, 0}, 0.8f);
    ASSERT_EQ(audio->voiceCount(), 1u);
    const Voice* v = audio->voice(id);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(audio->isPlaying(id));
    EXPECT_EQ(v->position, (Vec3{4, 0, 0}));
    EXPECT_EQ(v->params.spatialBlend, 1.0f);
    // Fully positional at distance 4, so the gain is 0.8 * 1/4 = 0.2.
    EXPECT_FLOAT_EQ(v->mix.gain, 0.8f * 0.25f);
    EXPECT_NEAR(v->mix.direction.x, 1, 1e-6);
    world.runSeconds(0.3);
    EXPECT_EQ(audio->voiceCount(), 0u);

    Log::Capture log;
    // A failed request gives an invalid id and adds no voice.
    EXPECT_FALSE(AudioSource::playClipAtPoint(scene(), "no_such_clip", {}).valid());
    EXPECT_EQ(audio->voiceCount(), 0u);
    EXPECT_TRUE(log.contains("no_such_clip"));
}

TEST_F(AudioSourceTest, ListenerFollowsTheCameraAndFallsBackToTheOrigin) {
    SceneObject& camera = scene().createObject("Camera");
    camera.addComponent<AudioListener>();
    camera.transform().setPosition({0, 2, -5});
    camera.transform().setRotation(Quat::euler(0, 90, 0));  // looking down +x
    AudioSource& s = sourceOn(scene().createObject("Car"), "long", true, true);
    s.setSpatialBlend(1);
    s.object().transform().setPosition({10, 2, -5});
    world.start();
    world.runFrame();
    EXPECT_EQ(audio->listener().position, (Vec3{0, 2, -5}));
    // The direction is relative to the listener: the car lies along world +x, which is the turned
    // camera's own +z.
    const Vec3 heard = voiceOf(s.voice()).mix.direction;
    EXPECT_NEAR(heard.z, 1, 1e-5);  // straight ahead of the camera
    // The car is 10 away from the camera, so the gain is 1/10.
    EXPECT_FLOAT_EQ(voiceOf(s.voice()).mix.gain, 0.1f);

    // With its only listener inactive, the device must not keep the last camera pose.
    camera.setActive(false);
    world.runFrame();
    EXPECT_EQ(audio->listener().position, Vec3::zero());
    EXPECT_EQ(audio->listener().rotation, Quat::identity());
}

TEST_F(AudioSourceTest, UnknownClipLogsOnceAndStaysSilent) {
    Log::Capture log;
    AudioSource& s = sourceOn(scene().createObject("Horn"), "no_such_clip", true, true);
    world.start();
    for (int i = 0; i < 30; ++i) {
        s.play();
        s.playOneShot("no_such_clip");
        world.runFrame();
    }
    EXPECT_FALSE(s.isPlaying());
    // The loop alone makes 60 requests, two in each of 30 frames, and all share one warning.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(AudioSourceTest, EverySettingIsAFieldSoACloneKeepsIt) {
    SceneObject& original = scene().createObject("Template");
    AudioSource& s = sourceOn(original, "one", true, true);
    s.setVolume(0.3f);
    s.setPitch(0.7f);
    s.setMute(true);
    s.setSpatialBlend(0.5f);
    s.setDistances(2, 40);
    world.start();
    world.runFrame();

    AudioSource& copy = *scene().instantiate(original).getComponent<AudioSource>();
    EXPECT_EQ(copy.clip(), "one");
    EXPECT_TRUE(copy.loop());
    EXPECT_TRUE(copy.playOnStart());
    EXPECT_EQ(copy.volume(), 0.3f);
    EXPECT_EQ(copy.pitch(), 0.7f);
    EXPECT_TRUE(copy.mute());
    EXPECT_EQ(copy.spatialBlend(), 0.5f);
    EXPECT_FALSE(copy.voice().valid());  // its own playback starts with its own onStart
    world.runFrame();
    ASSERT_TRUE(copy.isPlaying());
    // Sharing a voice would let the copy and the original stop or change each other's sound.
    EXPECT_NE(copy.voice(), s.voice());
    // The distances are read from the voice, which shows that the cloned fields also reach the
    // device.
    EXPECT_EQ(voiceOf(copy.voice()).params.minDistance, 2.0f);
    EXPECT_EQ(voiceOf(copy.voice()).params.maxDistance, 40.0f);
}

TEST_F(AudioSourceTest, WithoutADeviceEverythingIsQuietlyNothing) {
    // Only the context loses the device. The fixture still owns it, so its voice count can prove
    // at the end that nothing was played.
    world.context().audio = nullptr;
    AudioSource& s = sourceOn(scene().createObject("Car"), "one", true, true);
    SceneObject& cam = scene().createObject("Camera");
    cam.addComponent<AudioListener>();
    world.start();
    world.runFrames(3);
    s.play();
    s.pause();
    s.unpause();
    s.playOneShot("one");
    s.setVolume(0.2f);
    AudioSource::playClipAtPoint(scene(), "one", {});
    EXPECT_FALSE(s.isPlaying());
    // Settings are kept on the component, so they hold without a voice or a device.
    EXPECT_EQ(s.volume(), 0.2f);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

}  // namespace
}  // namespace skid::test
