// The shipped car's tyre smoke: it puffs while the car skids at full lock and fades once the
// steering lets go.
#include <gtest/gtest.h>

#include "game/SoloTrackRig.hpp"

#include "platform/render/ParticleEffect.hpp"

TEST(CarSkidSmokeTest, FullLockAtSpeedSmokesAndLettingGoEndsIt) {
    SoloTrackRig rig;
    ASSERT_TRUE(rig.open());
    skid::ParticleEffect* smoke = rig.car->skidSmoke.get();
    ASSERT_NE(smoke, nullptr);
    // Out on the open grass, where nothing is in the way.
    rig.place({-40, 0, 20}, 0);
    rig.car->b_btn_Acce = true;
    rig.runSeconds(1.5);
    EXPECT_TRUE(smoke->particles().empty()) << "driving straight leaves no smoke";
    rig.car->b_btn_Right = true;
    rig.runSeconds(1);
    EXPECT_TRUE(smoke->emitting());
    EXPECT_GT(smoke->particles().size(), 5u);
    rig.car->b_btn_Right = false;
    rig.runSeconds(2);
    EXPECT_FALSE(smoke->emitting());
    EXPECT_TRUE(smoke->particles().empty()) << "the last puffs have faded";
}
