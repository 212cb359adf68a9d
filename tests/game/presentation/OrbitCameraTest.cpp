/*
 * Feeds an orbit camera scripted mouse and key input, then reads back its angles, distance and
 * position. The fixture puts one input device into the world's context, and each step opens an
 * input frame, adds events and runs one world frame, so the camera sees those events on that
 * frame. State that matters from the first frame, such as the target, the distance or a wall, is
 * set up before world.start().
 */
#include <gtest/gtest.h>

#include "platform/devices/InputDevices.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "presentation/OrbitCamera.hpp"
#include "support/TestWorld.hpp"

namespace {

using skid::KeyId;

// A camera circling a target at the origin, driven by scripted mouse and keys.
class OrbitCameraTest : public ::testing::Test {
  protected:
    OrbitCameraTest() {
        world.context().input = &input;
        target = &world.scene().createObject("Showcase_Target");
        skid::SceneObject& cam = world.scene().createObject("Camera_Orbit");
        // This pitch is what the first test expects to find again in rotationXAxis, so it has to
        // be on the transform before the world starts.
        cam.transform().setEulerAngles({20, 0, 0});
        orbit = &cam.addComponent<OrbitCamera>();
        orbit->target = target;
    }
    // Runs a frame with no new events. Keys and buttons set earlier stay down across beginFrame,
    // which the drag test relies on.
    void frame() {
        input.beginFrame(world.context().time.frameTime);
        world.runFrame();
    }
    // The key changes after beginFrame, so the press or release belongs to the frame that runs
    // next; the R toggle is checked straight after its release frame.
    void key(KeyId k, bool down) {
        input.beginFrame(world.context().time.frameTime);
        input.setKey(k, down);
        world.runFrame();
    }
    skid::Vec3 cameraPosition() const { return orbit->transform().position(); }

    // Declared before world and so destroyed after it, because the world's context keeps a pointer
    // to this device.
    skid::InputDevices input;
    skid::test::TestWorld world{"Menu"};
    skid::SceneObject* target = nullptr;
    OrbitCamera* orbit = nullptr;
};

TEST_F(OrbitCameraTest, StandsAtItsDistanceBehindTheTargetAlongItsAngles) {
    target->transform().setPosition({2, 1, 0});
    world.start();
    frame();
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, 20) << "starts from the camera's own angles";
    // The offset (0, 0, -1.5) pitched by 20 degrees becomes about (0, 0.51, -1.41), so the camera
    // should stand near (2, 1.51, -1.41).
    const skid::Vec3 expected = skid::Quat::euler(20, 0, 0) * skid::Vec3{0, 0, -1.5f} + skid::Vec3{2, 1, 0};
    EXPECT_NEAR(skid::distance(cameraPosition(), expected), 0, 1e-4f);
    EXPECT_NEAR(skid::distance(cameraPosition(), target->transform().position()), 1.5f, 1e-4f);
}

TEST_F(OrbitCameraTest, WithoutATargetItWarnsEveryFrameAndStaysPut) {
    orbit->target = nullptr;
    world.start();
    const skid::Vec3 before = cameraPosition();
    // Capturing starts after world.start(), so the three warnings counted below come from the
    // three frames alone.
    skid::Log::Capture log;
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(log.count(skid::LogLevel::Warning), 3);
    EXPECT_TRUE(log.contains("Orbit Camera - No Target Set"));
    EXPECT_EQ(cameraPosition(), before);
}

TEST_F(OrbitCameraTest, DraggingTurnsItAndTheVerticalAngleStopsAtItsLimits) {
    world.start();
    input.setKey(skid::mouseButtonKey(0), true);
    for (int i = 0; i < 20; ++i) {
        input.beginFrame(world.context().time.frameTime);
        input.moveMouse(0, 0, 40, 200);  // right and down, hard
        world.runFrame();
    }
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, 80);
    EXPECT_GT(orbit->rotationYAxis, 0) << "a drag to the right turns it round";
    // From 80 the pitch has 100 degrees to travel to reach -20, so this loop is longer and pulls
    // harder than the first.
    for (int i = 0; i < 40; ++i) {
        input.beginFrame(world.context().time.frameTime);
        input.moveMouse(0, 0, 0, -400);
        world.runFrame();
    }
    EXPECT_FLOAT_EQ(orbit->rotationXAxis, -20);

    input.setKey(skid::mouseButtonKey(0), false);
    // Read before the release frame runs. The strict comparison below needs some turning speed to
    // be left even after forty frames without sideways movement.
    const float turning = orbit->velocityX;
    frame();
    EXPECT_LT(std::abs(orbit->velocityX), std::abs(turning)) << "the turn dies away once let go";
}

TEST_F(OrbitCameraTest, TheWheelZoomsBetweenTheDistanceLimits) {
    world.start();
    struct Scroll {
        float notches;
        float distance;
    };
    // Each case goes on from the distance the last one left: 1.5 goes to 1, one notch back adds
    // 0.5 and gives 1.5 again, and the large scrolls stop at 3 and 1.
    for (const Scroll s : {Scroll{1, 1}, Scroll{-1, 1.5f}, Scroll{-100, 3}, Scroll{100, 1}}) {
        input.beginFrame(world.context().time.frameTime);
        input.scrollMouse(s.notches);
        world.runFrame();
        EXPECT_FLOAT_EQ(orbit->distance, s.distance) << s.notches << " notches";
    }
}

TEST_F(OrbitCameraTest, ShiftRunsTheRotationFastWhileHeldAndRToggles) {
    world.start();
    key(KeyId::LeftShift, true);
    EXPECT_TRUE(orbit->autoRotateOn);
    EXPECT_FLOAT_EQ(orbit->autoRotateSpeed, 5);
    key(KeyId::LeftShift, false);
    EXPECT_FALSE(orbit->autoRotateOn);
    EXPECT_FLOAT_EQ(orbit->autoRotateSpeed, 1);

    key(KeyId::R, true);
    EXPECT_FALSE(orbit->autoRotateOn) << "the toggle acts on release";
    key(KeyId::R, false);
    EXPECT_TRUE(orbit->autoRotateOn);
    // Letting go of shift must bring back the state from before the press, here rotation on at
    // speed 1, and not simply switch rotation off.
    key(KeyId::LeftShift, true);
    key(KeyId::LeftShift, false);
    EXPECT_TRUE(orbit->autoRotateOn) << "switched on by r, it stays on";
    EXPECT_FLOAT_EQ(orbit->autoRotateSpeed, 1);

    orbit->autoRotateReverse = true;
    const float yaw = orbit->rotationYAxis;
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_LT(orbit->rotationYAxis, yaw) << "reversed, it turns the other way";
    key(KeyId::R, true);
    key(KeyId::R, false);
    EXPECT_FALSE(orbit->autoRotateOn);
}

TEST_F(OrbitCameraTest, AWallBetweenTargetAndCameraBringsTheCameraInFrontOfIt) {
    orbit->distance = 3;
    skid::SceneObject& wall = world.scene().createObject("Wall");
    // The wall's centre lies on the camera's own line, 2 units from the target and closer than the
    // wanted distance of 3. The box itself is not tilted: its near face is at z = -1.78, which the
    // 20 degree line crosses at about 1.89, inside the bounds of 1.7 and 2.0 checked below.
    wall.transform().setPosition(skid::Quat::euler(20, 0, 0) * skid::Vec3{0, 0, -2});
    wall.addComponent<skid::BoxCollider>().size = {4, 4, 0.2f};
    world.scene().system<skid::PhysicsWorld>();
    world.start();
    for (int i = 0; i < 10; ++i)
        frame();
    const float d = skid::distance(cameraPosition(), target->transform().position());
    EXPECT_GT(d, 1.7f);
    EXPECT_LT(d, 2.0f) << "the camera stays on the target's side of the wall";
}

}  // namespace
