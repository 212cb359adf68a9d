// The shipped effects on the shipped track under the race's pause: a respawn cloud, an explosion
// and a rocket's smoke trail freeze where they are, and an explosion that has already ended does not
// play again.
#include <gtest/gtest.h>

#include "game/SoloTrackRig.hpp"

#include <vector>

#include "core/PauseManager.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "vehicle/CarController.hpp"

namespace {

using skid::ParticleEffect;
using skid::Vec3;

// One explosion runs out before the pause and three effects are still going when it starts. The
// particles of the three are copied, compared after the paused frames, and checked for movement
// once resumed.
TEST(PausedEffectsTest, PausedParticlesDoNotMoveAndEndedOnesStayEnded) {
    SoloTrackRig rig;
    ASSERT_TRUE(rig.open());
    skid::GameApp* game = rig.game.get();
    skid::Scene* scene = rig.scene;
    rig.runSeconds(1);
    auto* pause = scene->findComponent<PauseManager>();
    ASSERT_NE(pause, nullptr);

    // Uses EXPECT and a null return because ASSERT cannot be used in a function that returns a
    // value. Callers therefore check the pointer before they rely on it.
    auto spawn = [&](const char* prefab, Vec3 at) -> ParticleEffect* {
        skid::SceneObject* templ = game->assets().prefab(prefab);
        EXPECT_NE(templ, nullptr) << prefab;
        if (!templ)
            return nullptr;
        return scene->instantiate(*templ, at, skid::Quat::identity())
            .getComponentInChildren<ParticleEffect>();
    };
    ParticleEffect* ended = spawn("Fx_Explosion", {0, 0.5f, 10});
    game->runHeadless(3 * 60);
    ASSERT_TRUE(ended && !ended->isPlaying()) << "this explosion is over before the pause";
    ParticleEffect* blast = spawn("Fx_Explosion", {1, 0.5f, 12});
    ParticleEffect* trail = spawn("Rocket", {-1, 0.5f, 12});
    scene->findComponent<CarController>()->RespawnTheCar();
    // Gives the new effects a few frames to emit, since a comparison of empty particle lists would
    // prove nothing.
    game->runHeadless(12);
    std::vector<ParticleEffect*> live{blast, trail,
                                      scene->find("RespawnCloud(Clone)")->getComponent<ParticleEffect>()};

    pause->PauseGame();
    // Holds copies, taken right after the pause, so later frames cannot change what is compared.
    std::vector<std::vector<skid::Particle>> frozen;
    for (ParticleEffect* fx : live) {
        ASSERT_TRUE(fx);
        ASSERT_FALSE(fx->particles().empty()) << fx->object().name();
        frozen.push_back(fx->particles());
    }
    game->runHeadless(3);
    EXPECT_FALSE(ended->isPlaying() || ended->isPaused()) << "the pause does not replay an ended explosion";
    EXPECT_TRUE(ended->particles().empty());
    game->runHeadless(60);
    for (std::size_t k = 0; k < live.size(); ++k) {
        SCOPED_TRACE(live[k]->object().name());
        // Sizes have to match before the loop indexes both lists.
        ASSERT_EQ(live[k]->particles().size(), frozen[k].size());
        for (std::size_t i = 0; i < frozen[k].size(); ++i)
            EXPECT_EQ(live[k]->particles()[i].position, frozen[k][i].position) << "particle " << i;
    }

    pause->PauseGame();
    game->runHeadless(6);
    // Index 0 is the blast, the first entry of live.
    EXPECT_NE(live[0]->particles()[0].position, frozen[0][0].position) << "resumed, the explosion goes on";
}

}  // namespace
