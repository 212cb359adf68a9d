// The rocket warning on the shipped HUD: it shows while a rocket homes on player 1's car, goes
// when the rocket has exploded, and stays hidden while the race is paused.
#include <gtest/gtest.h>

#include "game/SoloTrackRig.hpp"

#include "core/PauseManager.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "presentation/LockOnWarning.hpp"
#include "weapons/Rocket.hpp"

namespace {

using skid::Vec3;

class LockOnWarningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(rig.open());
        for (LockOnWarning* warning : rig.scene->findComponents<LockOnWarning>())
            if (warning->playerNumber == 1)
                message = warning->obj_Message.get();
        ASSERT_NE(message, nullptr);
        rig.place({0, 0.03f, 12}, 0);
        rig.runSeconds(0.5);
    }
    // A rocket six units behind the car, homing on it.
    Rocket* fireAtTheCar() {
        skid::SceneObject* rocket = rig.game->assets().prefab("Rocket");
        if (!rocket)
            return nullptr;
        const Vec3 behind = rig.car->transform().position() + Vec3{0, 0.3f, -6};
        auto* r = rig.scene->instantiate(*rocket, behind, skid::Quat::identity()).getComponent<Rocket>();
        r->SetTarget(&rig.car->object());
        return r;
    }
    bool shown() const { return message->activeInHierarchy(); }

    SoloTrackRig rig;
    skid::SceneObject* message = nullptr;
};

TEST_F(LockOnWarningTest, ShowsWhileARocketHomesOnTheCarAndGoesWithIt) {
    EXPECT_FALSE(shown());
    const skid::Ref<Rocket> rocket(fireAtTheCar());
    ASSERT_TRUE(rocket);
    rig.runSeconds(2.0 / 60);
    EXPECT_TRUE(shown()) << "the warning comes up at once";
    bool blinked = false;
    for (int frame = 0; frame < 120 && rocket; ++frame) {
        rig.runSeconds(1.0 / 60);
        blinked = blinked || (rocket && !shown());
    }
    EXPECT_FALSE(rocket) << "the rocket reached the car";
    EXPECT_TRUE(blinked) << "it blinks while the rocket closes in";
    rig.runSeconds(2.0 / 60);
    EXPECT_FALSE(shown());
}

TEST_F(LockOnWarningTest, StaysHiddenWhileThePlayerIsPaused) {
    rig.scene->findComponent<PauseManager>()->PauseGame();
    ASSERT_TRUE(fireAtTheCar());
    for (int frame = 0; frame < 20; ++frame) {
        rig.runSeconds(1.0 / 60);
        EXPECT_FALSE(shown()) << "frame " << frame;
    }
}

}  // namespace
