// Each shipped car against a wall of the shipped track: driven into it at an angle with full
// throttle, it slides along it instead of swinging nose-first into it, and steering away frees it.
#include <gtest/gtest.h>

#include "game/SoloTrackRig.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "vehicle/CarController.hpp"

namespace {

using skid::Quat;
using skid::Vec3;

// Catalogue index of the car in slot 1, and the angle in degrees between its heading and the wall.
class CarWallTest : public ::testing::TestWithParam<std::tuple<int, float>> {
  protected:
    void SetUp() override { ASSERT_TRUE(rig.open(std::get<0>(GetParam()))); }
    void runSeconds(double s) { rig.runSeconds(s); }

    // How far the car's body is from the wall on its left. Seen from above the car is a box with
    // rounded ends: half circles of radius 0.25 about z = ±0.25.
    float gapToWall(float wallX) const {
        float gap = 1e9f;
        for (float end : {-1.0f, 1.0f})
            for (int k = 0; k <= 8; ++k) {
                const float a = static_cast<float>(k) / 8 * 3.14159f;
                const Vec3 edge{0.25f * std::cos(a), 0.16f, end * (0.25f + 0.25f * std::sin(a))};
                gap = std::min(gap, rig.car->transform().transformPoint(edge).x - wallX);
            }
        return gap;
    }

    SoloTrackRig rig;
};

TEST_P(CarWallTest, DrivenIntoTheWallAtAnAngleItSteersAwayWithinASecond) {
    const float angle = std::get<1>(GetParam());
    // The first straight runs along +z; its left wall is found with a ray across the road.
    const Vec3 start{0, 0.03f, 6};
    const auto wall =
        rig.scene->system<skid::PhysicsWorld>().raycast(start + Vec3{0, 0.2f, 0}, {-1, 0, 0}, 10);
    ASSERT_TRUE(wall && wall->tag == "Wall");
    const float wallX = wall->point.x;

    rig.place(start, -angle);
    runSeconds(0.5);
    rig.place(start, -angle);
    rig.car->b_btn_Acce = true;
    int frame = 0;
    for (; frame < 3 * 60 && gapToWall(wallX) > 0.05f; ++frame)
        runSeconds(1.0 / 60);
    ASSERT_LT(frame, 3 * 60) << "the car reaches the wall";

    // A player turning for the corner: the nose pressed on into the wall for a second.
    rig.car->b_btn_Left = true;
    const float zAtContact = rig.car->transform().position().z;
    runSeconds(1);
    const float slid = rig.car->transform().position().z - zAtContact;
    EXPECT_GT(slid, 1.0f) << "the car slides along the wall instead of sticking to it";

    rig.car->b_btn_Left = false;
    rig.car->b_btn_Right = true;
    for (frame = 0; frame < 60 && gapToWall(wallX) < 0.3f; ++frame)
        runSeconds(1.0 / 60);
    EXPECT_LT(frame, 60) << "steering away frees the car within a second";
}

INSTANTIATE_TEST_SUITE_P(ShippedCarsAndAngles, CarWallTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3),
                                            ::testing::Values(30.0f, 45.0f, 60.0f)),
                         [](const auto& info) {
                             return "Car" + std::to_string(std::get<0>(info.param)) + "At" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param))) + "Degrees";
                         });

}  // namespace
