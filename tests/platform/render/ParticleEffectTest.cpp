/*
 * Checks the life of a particle effect: stopped, playing, paused, and ended on its own. Play and
 * the other controls change the state at once, while particles move, age and appear over time only
 * as the test world runs frames. Settings come from a named preset or, without a known one, from
 * the effect's custom values. The tests drive effects through these calls and read the particle
 * list in between.
 */
#include "platform/render/ParticleEffect.hpp"

#include <gtest/gtest.h>

#include "platform/engine/Log.hpp"
#include "support/TestWorld.hpp"

namespace skid {
namespace {

class ParticleEffectTest : public ::testing::Test {
  protected:
    // Automatic start is off unless asked for, so a test decides when particles first appear.
    // Every call makes a new object.
    ParticleEffect& effect(const std::string& preset = "", bool playOnStart = false) {
        SceneObject& o = world.scene().createObject("Fx");
        auto& fx = o.addComponent<ParticleEffect>();
        fx.preset = preset;
        fx.playOnStart = playOnStart;
        return fx;
    }
    test::TestWorld world;
};

TEST_F(ParticleEffectTest, PausedReadsNotPlayingAndPlayResumesWhileStopRestarts) {
    ParticleEffect& fx = effect("Smoke");
    world.start();
    EXPECT_FALSE(fx.isPlaying());
    fx.play();
    EXPECT_TRUE(fx.isPlaying());
    world.runSeconds(1);
    const std::size_t count = fx.particles().size();
    ASSERT_GT(count, 5u);
    // Taken by value, because the list's contents change as the world runs.
    const Vec3 first = fx.particles()[0].position;

    fx.pause();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.isPaused());
    world.runSeconds(0.5);
    EXPECT_EQ(fx.particles().size(), count) << "a paused effect is frozen";
    EXPECT_EQ(fx.particles()[0].position, first);

    fx.play();
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.particles().size(), count) << "resuming keeps the particles";
    // Resuming alone moves nothing, so a frame has to run before positions differ.
    world.runFrame();
    EXPECT_NE(fx.particles()[0].position, first);

    fx.stop();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_FALSE(fx.isPaused());
    EXPECT_TRUE(fx.particles().empty());
    fx.pause();
    EXPECT_FALSE(fx.isPaused()) << "a stopped effect has nothing to pause";
}

TEST_F(ParticleEffectTest, PlayOnStartWaitsForTheStartHook) {
    ParticleEffect& on = effect("Dust", true);
    ParticleEffect& off = effect("Dust", false);
    world.start();
    // Starting the world is not enough: the effect begins to play during the first frame.
    EXPECT_FALSE(on.isPlaying());
    world.runFrame();
    EXPECT_TRUE(on.isPlaying());
    EXPECT_FALSE(off.isPlaying());
}

TEST_F(ParticleEffectTest, SameSeedAndFrameTimesGiveTheSameParticles) {
    ParticleEffect& a = effect("Sparks");
    ParticleEffect& b = effect("Sparks");
    ParticleEffect& other = effect("Sparks");
    other.seed = 2;
    world.start();
    // The effects are stepped in the same frames, yet the first two match exactly. Each therefore
    // draws its random numbers independently of the others, from its own seed.
    a.play();
    b.play();
    other.play();
    world.runFrames(40);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    ASSERT_FALSE(a.particles().empty());
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        EXPECT_EQ(a.particles()[i].age, b.particles()[i].age);
    }
    EXPECT_NE(a.particles()[0].position, other.particles()[0].position);
}

TEST_F(ParticleEffectTest, EmissionFollowsBurstAndRateAndOneShotsEndOnTheirOwn) {
    ParticleEffect& fx = effect();
    // With no preset named, these custom values are used. The long lifetime keeps any particle
    // from expiring, so the count shows emission alone.
    fx.custom.loop = true;
    fx.custom.burst = 5;
    fx.custom.emissionRate = 30;
    fx.custom.lifetime = 100;
    world.start();
    fx.play();
    // The burst is out as soon as play returns, before any frame. The 60 frames after it make one
    // second, which adds 30 at the given rate.
    EXPECT_EQ(fx.particles().size(), 5u);
    world.runFrames(60);
    EXPECT_NEAR(static_cast<double>(fx.particles().size()), 5 + 30, 1);

    ParticleEffect& flash = effect("MuzzleFlash");
    flash.destroyWhenDone = true;
    flash.play();
    EXPECT_EQ(flash.particles().size(), 6u);
    // The reference object turns false once the effect is destroyed. The plain reference above
    // must not be used after that point.
    const Ref<ParticleEffect> flashRef(&flash);
    world.runFrames(3);
    EXPECT_TRUE(flashRef && flashRef->isPlaying());
    world.runSeconds(0.5);
    EXPECT_FALSE(flashRef) << "the finished one-shot removed itself";
    // Only the first effect's object is left, so the whole object went and not just its component.
    EXPECT_EQ(world.scene().findAllWithTag("Untagged").size(), 1u);
}

TEST_F(ParticleEffectTest, AnEffectThatEndedStartsAgainOnPlayAndPausesOnPause) {
    ParticleEffect& fx = effect("Explosion");
    world.start();
    fx.play();
    world.runSeconds(2);
    ASSERT_FALSE(fx.isPlaying());
    fx.play();
    EXPECT_TRUE(fx.isPlaying());
    // The full burst of 40 is back at once, so playing an ended effect starts it over.
    EXPECT_EQ(fx.particles().size(), 40u);
    fx.pause();
    EXPECT_TRUE(fx.isPaused());
    EXPECT_FALSE(fx.isPlaying());
}

TEST_F(ParticleEffectTest, ThePauseSwitchFreezesAndResumesButNeverRestartsAnEndedEffect) {
    ParticleEffect& smoke = effect("Smoke", true);
    ParticleEffect& blast = effect("Explosion");
    world.start();
    blast.play();
    world.runSeconds(2);
    ASSERT_FALSE(blast.isPlaying()) << "the one-shot has ended";
    ASSERT_TRUE(smoke.isPlaying());
    // A copy of the whole list, since the checks below compare it with the live one after more
    // frames.
    const std::vector<Particle> before = smoke.particles();

    smoke.togglePause();
    // The switch does nothing to an ended effect, on this press or on the second one below.
    blast.togglePause();
    world.runSeconds(1);
    EXPECT_TRUE(smoke.isPaused());
    ASSERT_EQ(smoke.particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(smoke.particles()[i].position, before[i].position) << "particle " << i << " moved";
    EXPECT_FALSE(blast.isPlaying() || blast.isPaused()) << "the ended effect stays ended";
    EXPECT_TRUE(blast.particles().empty());

    smoke.togglePause();
    blast.togglePause();
    world.runSeconds(0.1);
    EXPECT_TRUE(smoke.isPlaying());
    EXPECT_NE(smoke.particles()[0].position, before[0].position) << "resumed, the smoke drifts on";
    EXPECT_FALSE(blast.isPlaying());
}

TEST_F(ParticleEffectTest, EmissionSwitchesOffWhileTheParticlesOutLiveOn) {
    ParticleEffect& smoke = effect("Smoke");
    world.start();
    smoke.setEmitting(true);
    EXPECT_TRUE(smoke.isPlaying()) << "switching emission on starts a stopped effect";
    world.runSeconds(1);
    const std::size_t out = smoke.particles().size();
    ASSERT_GT(out, 0u);
    smoke.setEmitting(false);
    // Some smoke outlasts these 1.5 seconds, and after 4 seconds in all none is left. The two
    // waits depend on the preset's lifetimes.
    world.runSeconds(1.5);
    EXPECT_GT(smoke.particles().size(), 0u) << "the smoke already out drifts on";
    EXPECT_LT(smoke.particles().size(), out) << "and none is added";
    world.runSeconds(2.5);
    EXPECT_TRUE(smoke.particles().empty());
    // Emission can be switched on again even after the last particle has gone.
    smoke.setEmitting(true);
    world.runSeconds(0.5);
    EXPECT_GT(smoke.particles().size(), 0u);
}

TEST_F(ParticleEffectTest, PresetsScaleAndAnUnknownPresetFallsBackWithAWarning) {
    // Preset names match whatever their case.
    for (const char* name : {"Dust", "sparks", "SMOKE", "MuzzleFlash", "Explosion"})
        EXPECT_TRUE(ParticleEffect::isPreset(name)) << name;
    ParticleEffect& fx = effect("Smoke");
    const float size = fx.settings().startSize;
    fx.scale = 2;
    // Settings are worked out when asked for, so the new scale shows without a frame or a started
    // world.
    EXPECT_FLOAT_EQ(fx.settings().startSize, size * 2);
    // The capture has to be in place before the settings are read with the unknown name, or the
    // warning would be missed.
    Log::Capture log;
    fx.preset = "Confetti";
    fx.custom.startSize = 0.9f;
    // The scale is still 2 here, yet the size comes back as 0.9: custom values are not scaled as
    // presets are.
    EXPECT_FLOAT_EQ(fx.settings().startSize, 0.9f);
    EXPECT_TRUE(log.contains("Confetti"));
}

}  // namespace
}  // namespace skid
