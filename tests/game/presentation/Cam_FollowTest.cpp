/*
 * Checks how Cam_Follow places, turns and freezes a camera, in small worlds built by hand. The
 * fixture makes one camera object, and a test adds a car whose camTarget child is what the camera
 * follows. Tests that use InitCamera call it after the world has started, then step frame by
 * frame. A damping value times the 0.02 s step gives the share of the gap closed in one update,
 * capped at 1, so the expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.hpp"
#include "presentation/Cam_Follow.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/CarController.hpp"

namespace skid::test {
namespace {

// One fixed step per frame, so each frame is one camera update of dt = 0.02 s.
constexpr float kStep = 0.02f;

class Cam_FollowTest : public ::testing::Test {
  protected:
    // The world is built but not started, so a test can still set dampings, viewport and starting
    // positions first.
    Cam_FollowTest() : world("Test", kStep) {
        SceneObject& cam = world.scene().createObject("Camera_P1");
        cam.setTag("CarCamera");
        camera = &cam.addComponent<Camera>();
        follow = &cam.addComponent<Cam_Follow>();
    }

    // A car with its camera target as a child, as car templates provide it.
    CarController& addCar(const std::string& name, Vec3 position, float yaw = 0) {
        SceneObject& car = world.scene().createObject(name);
        car.setTag("Car");
        auto& controller = car.addComponent<CarController>();
        // With the controller disabled its own update stays out of the way, and the car remains
        // where the test puts it.
        controller.setEnabled(false);
        SceneObject& camTarget = world.scene().createObject(name + "_camTarget", &car);
        controller.camTarget = &camTarget;
        // The target is already a child at this point, so moving and turning the car carries it
        // along.
        car.transform().setPosition(position);
        car.transform().setEulerAngles({0, yaw, 0});
        return controller;
    }
    Transform& targetOf(CarController& car) { return car.camTarget->transform(); }
    Transform& cam() { return follow->transform(); }
    // Compares the frames run with the frames asked for, so an expectation is not checked against
    // frames that never happened.
    void step(int n = 1) { ASSERT_EQ(world.runFrames(n), n); }
    float camHeading() { return cam().eulerAngles().y; }

    TestWorld world;
    Camera* camera = nullptr;
    Cam_Follow* follow = nullptr;
};

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(Cam_FollowTest, SitsDistanceBehindAndHeightAboveTheTargetLookingAtIt) {
    CarController& car = addCar("Car", {3, 1, 4}, 90);
    follow->rotationDamping = 1 / kStep;  // factor 1: snaps to the car's heading and height
    follow->heightDamping = 1 / kStep;
    follow->distance = 6;
    follow->height = 2;
    world.start();
    follow->InitCamera(&car, false);
    step();
    // Yaw 90 faces along +x, so behind is towards -x: x = 3 - 6 = -3, height 1 + 2 = 3, and z
    // stays 4.
    expectNear(cam().position(), {3 - 6, 3, 4});
    // Both vectors have unit length, so a dot product of 1 means the camera points straight at the
    // target.
    const Vec3 toTarget = (targetOf(car).position() - cam().position()).normalized();
    EXPECT_NEAR(dot(cam().forward(), toTarget), 1, 1e-5);
    EXPECT_NEAR(cam().right().y, 0, 1e-5) << "no roll";
}

TEST_F(Cam_FollowTest, HeadingFollowsAtItsDampingTheShortWayRound) {
    struct Case {
        const char* name;
        float cameraHeading, carHeading, damping, expected;
    };
    // The half-way cases use a factor of 0.5: 30 + 0.5 * 90 = 75, and 170 + 0.5 * 20 = 180. From
    // 350 to 30 the short way is +40, so half of it gives 370, which is 10. Blending the plain
    // numbers would give 190.
    const Case cases[] = {
        {"no damping never turns", 30, 120, 0, 30},
        {"a factor of one snaps", 30, 120, 1 / kStep, 120},
        {"a factor above one snaps too", 30, 120, 5 / kStep, 120},
        {"half way", 30, 120, 0.5f / kStep, 75},
        {"across north the short way", 170, 190, 0.5f / kStep, 180},
        {"across zero the short way", 350, 30, 0.5f / kStep, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the heading reached in one case from leaking into the
        // next.
        TestWorld w("Test", kStep);
        SceneObject& camObj = w.scene().createObject("Cam");
        auto& f = camObj.addComponent<Cam_Follow>();
        SceneObject& target = w.scene().createObject("Target");
        target.transform().setEulerAngles({0, c.carHeading, 0});
        camObj.transform().setEulerAngles({0, c.cameraHeading, 0});
        f.target = &target;
        f.rotationDamping = c.damping;
        w.start();
        ASSERT_EQ(w.runFrames(1), 1);
        const float heading = camObj.transform().eulerAngles().y;
        // The remainder folds the difference into -180 to 180, so headings a full turn apart, such
        // as -180 and 180, count as equal.
        EXPECT_NEAR(std::remainder(heading - c.expected, 360.0f), 0, 1e-2) << heading;
        // The camera stands behind the target along its own smoothed heading, not the car's. In
        // the half-way case that is 75 degrees, not 120.
        const Vec3 behind = Quat::euler(0, c.expected, 0) * Vec3::forward() * -f.distance;
        EXPECT_NEAR(camObj.transform().position().x, behind.x, 1e-2);
        EXPECT_NEAR(camObj.transform().position().z, behind.z, 1e-2);
    }
}

TEST_F(Cam_FollowTest, HeightFollowsWithItsOwnLagWhileTheDistanceStaysExact) {
    CarController& car = addCar("Car", {0, 0, 0});
    follow->heightDamping = 0.25f / kStep;
    cam().setPosition({0, 1, -10});
    world.start();
    follow->InitCamera(&car, false);
    step();
    // The target is at height 0 and the wanted height is 5 above it. A quarter of the gap from 1
    // gives 1 + 0.25 * 4 = 2.
    EXPECT_NEAR(cam().position().y, 1 + 0.25f * (5 - 1), 1e-4);
    targetOf(car).setPosition({0, 4, 20});
    step();
    const float afterClimb = cam().position().y;
    // The target rose to 4, so the camera now wants 9 and starts from 2: 2 + 0.25 * 7 = 3.75.
    EXPECT_NEAR(afterClimb, 2 + 0.25f * (9 - 2), 1e-4);
    EXPECT_NEAR(cam().position().z, 10, 1e-4) << "the horizontal distance is never smoothed";

    follow->heightDamping = 0;
    step(5);
    // Exact equality is intended, since a factor of zero must leave the height untouched over all
    // five frames.
    EXPECT_EQ(cam().position().y, afterClimb) << "no damping never climbs or sinks";
}

TEST_F(Cam_FollowTest, PauseFreezesTheCameraAndASecondPauseFollowsFromWhereTheCarIsNow) {
    CarController& car = addCar("Car", {0, 0, 0});
    follow->rotationDamping = 1 / kStep;
    follow->heightDamping = 1 / kStep;
    world.start();
    follow->InitCamera(&car, false);
    step();
    const Vec3 before = cam().position();
    const Quat facing = cam().rotation();
    follow->Pause();
    targetOf(car).setPosition({30, 0, 30});
    step(10);
    EXPECT_EQ(cam().position(), before);
    EXPECT_EQ(cam().rotation(), facing);
    // Pause is a toggle, so this second call lets the camera follow again.
    follow->Pause();
    step();
    // With both factors at 1 a single step is enough: 10 behind and 5 above the target at (30, 0,
    // 30).
    expectNear(cam().position(), {30, 5, 20});
}

TEST_F(Cam_FollowTest, InitCameraTakesTheLeftHalfOnlyForTheSplitScreen) {
    CarController& car = addCar("Car", {0, 0, 0});
    camera->setViewport({0.5f, 0, 0.5f, 1});  // the second player's half, set in the scene
    world.start();
    follow->InitCamera(&car, false);
    EXPECT_EQ(follow->target.get(), car.camTarget.get());
    EXPECT_EQ(camera->viewport(), (Rect{0.5f, 0, 0.5f, 1}));
    // The same camera is set up a second time, so the split-screen flag has to replace a viewport
    // that was already set.
    follow->InitCamera(&car, true);
    EXPECT_EQ(camera->viewport(), (Rect{0, 0, 0.5f, 1}));
}

TEST_F(Cam_FollowTest, WithoutATargetTheCameraStaysAndAnAutomaticCameraTakesTheLastCar) {
    cam().setPosition({1, 2, 3});
    world.start();
    step(3);
    EXPECT_EQ(cam().position(), (Vec3{1, 2, 3}));
    // A null car is accepted and leaves the target empty, even when the split screen is asked for.
    follow->InitCamera(nullptr, true);
    EXPECT_FALSE(follow->target);

    TestWorld w("Auto", kStep);
    SceneObject& camObj = w.scene().createObject("Cam");
    auto& automatic = camObj.addComponent<Cam_Follow>();
    // Set before the world starts; InitCamera is not called on this camera, so it has to find its
    // target by itself.
    automatic.b_Find_Target_Automatically = true;
    SceneObject* targets[2] = {};
    for (int i = 0; i < 2; ++i) {
        SceneObject& car = w.scene().createObject("Car" + std::to_string(i));
        car.setTag("Car");
        auto& controller = car.addComponent<CarController>();
        controller.setEnabled(false);
        targets[i] = &w.scene().createObject("camTarget", &car);
        controller.camTarget = targets[i];
    }
    w.start();
    w.runFrame();
    EXPECT_EQ(automatic.target.get(), targets[1]);

    targets[1]->parent()->transform().setPosition({0, 0, 0});
    // Destroying the car takes its camTarget child with it, and the camera's reference must then
    // read empty instead of pointing at a dead object.
    w.scene().destroy(*targets[1]->parent());
    w.runFrames(2);
    EXPECT_FALSE(automatic.target) << "a destroyed car's target reads empty";
    w.runFrame();
}

}  // namespace
}  // namespace skid::test
