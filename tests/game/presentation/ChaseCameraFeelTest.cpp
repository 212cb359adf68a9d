// The shipped chase camera behind player 1 on the shipped track: it keeps the car in view against
// walls, widens with speed, shakes when the car is thrown, and is back behind the car soon after a
// respawn.
#include <gtest/gtest.h>

#include "game/SoloTrackRig.hpp"

#include <cmath>

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/Camera.hpp"
#include "presentation/Cam_Follow.hpp"
#include "vehicle/CarController.hpp"
#include "weapons/Projectile.hpp"

namespace {

using skid::Quat;
using skid::Vec3;

// Degrees in the range -180 to 180, measured from +z towards +x: a forward of (0, 0, 1) gives 0
// and (1, 0, 0) gives 90. The factor turns radians into degrees.
float headingOf(const skid::Transform& t) {
    return std::atan2(t.forward().x, t.forward().z) * 57.2958f;
}

// Smallest turn between two headings, from 0 to 180, whatever range they come in. For 350 and 10
// the difference is 340, so the result is 20.
float angleBetween(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}

class ChaseCameraFeelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(rig.open());
        car = rig.car;
        cam = rig.scene->find("Cam_P1")->getComponent<Cam_Follow>();
        ASSERT_NE(cam, nullptr);
    }
    void runSeconds(double s) { rig.runSeconds(s); }
    void place(Vec3 position, float yaw) { rig.place(position, yaw); }
    skid::PhysicsWorld& physics() { return rig.scene->system<skid::PhysicsWorld>(); }
    float fieldOfView() { return cam->object().getComponent<skid::Camera>()->fieldOfView; }

    SoloTrackRig rig;
    CarController* car = nullptr;
    Cam_Follow* cam = nullptr;
};

TEST_F(ChaseCameraFeelTest, ReversingAlongAWallTheCameraStaysOnTheRoadAndSeesTheCar) {
    // Near the left wall of the first straight, the tail turned toward it, backing up.
    const Vec3 start{-1.6f, 0.03f, 20};
    // The wall's position is measured with a ray to the left instead of being written down, and
    // the tag check makes sure that the ray met a wall and nothing else.
    const auto wall = physics().raycast(start + Vec3{0, 0.2f, 0}, {-1, 0, 0}, 10);
    ASSERT_TRUE(wall && wall->tag == "Wall");
    const float wallX = wall->point.x;
    place(start, 25);
    runSeconds(1);
    // The first placing and the second that follows it let the camera come in behind the car.
    // Placing the car again makes the reversing begin from the exact start.
    place(start, 25);
    car->b_btn_Break = true;
    float closest = 1e9f;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        runSeconds(1.0 / 60);
        const Vec3 eye = cam->transform().position();
        closest = std::min(closest, eye.x - wallX);
        ASSERT_GT(eye.x, wallX) << "frame " << frame << ": the camera went through the wall";
        const Vec3 seen = car->camTarget->transform().position();
        // The line is cast with the camera's own wall mask, so the test looks for the same layers
        // that the camera is set to treat as walls.
        const auto between = physics().linecast(eye, seen, static_cast<std::uint32_t>(cam->wallLayerMask));
        ASSERT_FALSE(between && between->tag == "Wall") << "frame " << frame << ": a wall hides the car";
    }
    // If the camera had stayed far from the wall, the checks in the loop would pass without having
    // tested anything.
    EXPECT_LT(closest, 1.0f) << "the set-up must bring the camera up against the wall";
}

TEST_F(ChaseCameraFeelTest, AtTopSpeedTheViewWidensAndTheCameraDropsBack) {
    // Read before the car moves, because the field of view itself changes with speed later on.
    const float baseFov = fieldOfView();
    place({0, 0.03f, 8}, 0);
    runSeconds(1.5);
    EXPECT_NEAR(fieldOfView(), baseFov, 0.5f) << "standing still, the plain view";
    car->b_btn_Acce = true;
    runSeconds(3);
    EXPECT_GT(cam->speedShare(), 0.8f);
    EXPECT_GT(fieldOfView(), baseFov + 0.8f * cam->fovAtTopSpeed);
    Vec3 behind = car->camTarget->transform().position() - cam->transform().position();
    // The height difference is dropped, since distance is measured along the ground and would
    // otherwise look larger than it is.
    behind.y = 0;
    EXPECT_GT(behind.magnitude(), cam->distance + 0.7f * cam->distanceAtTopSpeed);
}

TEST_F(ChaseCameraFeelTest, AThrownCarShakesItsCameraBriefly) {
    runSeconds(0.5);
    EXPECT_EQ(cam->shake(), 0) << "a car standing on the grid does not shake the view";
    // Uses the projectile's own hit force and torque, so the car is thrown as hard as those
    // constants say.
    car->rb->addForce({0, Projectile::kHitUpForce, 0});
    car->rb->addTorque({0, Projectile::kHitUpTorque, 0});
    runSeconds(3.0 / 60);
    EXPECT_GT(cam->shake(), 0.5f * cam->shakeStrength);
    runSeconds(1.5);
    EXPECT_EQ(cam->shake(), 0) << "the shake dies away";
}

TEST_F(ChaseCameraFeelTest, AfterARespawnTheCameraIsSoonBehindTheCar) {
    // Facing back down the straight, so the checkpoint turns the car right round.
    place({0, 0.03f, 26}, 180);
    runSeconds(0.5);
    car->RespawnTheCar();
    ASSERT_TRUE(car->b_CarIsRespawning);
    // The body is hidden during the respawn, so its return marks the moment from which the 0.3 s
    // are counted.
    while (!car->Grp_BodyPlusBlobShadow->activeSelf())
        runSeconds(1.0 / 60);
    runSeconds(0.3);
    EXPECT_LT(angleBetween(headingOf(cam->transform()), headingOf(car->transform())), 10)
        << "the camera has swung round behind the car within a moment of its return";
}

}  // namespace
