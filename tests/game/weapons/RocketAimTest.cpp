// The rocket launcher's sight line: it aims at the car straight ahead, puts the HUD marker over it
// through the chase camera, keeps the last car behind anything else, lets go when the line is empty,
// and does nothing in the menu.
#include <gtest/gtest.h>

#include "game/weapons/WeaponRig.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiRect.hpp"
#include "weapons/RocketLauncher.hpp"

namespace {

using skid::SceneObject;
using skid::Vec3;
using skid::test::WeaponRig;

// Lays out a sight line: launcher and car share x 1 and height 0.3, with the car 8 units ahead,
// while the camera stands at x 0, higher and further back. The marker's place therefore has to
// come from projecting the target through the camera. The marker starts hidden, so a test that
// finds it shown knows the launcher did it.
struct AimScene {
    explicit AimScene(const char* sceneName) : rig(sceneName) {
        SceneObject& cam = rig.scene().createObject("Camera_P1");
        cam.setTag("CarCamera");
        cam.transform().setPosition({0, 1.5f, -3});
        camera = &cam.addComponent<skid::Camera>();
        marker = &rig.scene().createObject("Crosshair");
        marker->setTag("Crosshair");
        marker->addComponent<skid::UiRect>().size = {40, 40};
        // The race manager hides the marker while it sets the cars up.
        marker->setActive(false);
        SceneObject& mount = rig.scene().createObject("WeaponLeft");
        mount.transform().setPosition({1, 0.3f, 0});
        launcher = &mount.addComponent<RocketLauncher>();
        car = &rig.bareCar("Car_P2", {1, 0.3f, 8}).object();
    }
    WeaponRig rig;
    skid::Camera* camera = nullptr;
    SceneObject* marker = nullptr;
    RocketLauncher* launcher = nullptr;
    SceneObject* car = nullptr;
};

TEST(RocketAimTest, MarksTheCarAheadKeepsItBehindOtherThingsAndLetsGoOfAnEmptySightLine) {
    AimScene s("Track_Harbour");
    s.launcher->targetAvailable = false;
    s.rig.start();
    s.rig.runFrames(2);
    // The launcher's target is the child that carries the collider, not the car's root, so the
    // checks compare against this child.
    SceneObject* bodyCollider = &s.car->child(0);
    EXPECT_EQ(s.launcher->target.get(), bodyCollider) << "homes on the collider it saw";
    EXPECT_EQ(s.launcher->camera.get(), s.camera);
    ASSERT_TRUE(s.marker->activeSelf()) << "shown once a car is in sight";
    const Vec3 expected = s.camera->worldToScreen(bodyCollider->transform().position());
    EXPECT_EQ(s.launcher->screenPos, expected);
    EXPECT_GT(expected.x, 640) << "the car sits right of the camera's axis";
    const skid::Rect placed = skid::UiLayout::placementOf(*s.marker).rect;
    EXPECT_NEAR(placed.x + placed.width / 2, expected.x, 1e-3f);
    EXPECT_NEAR(placed.y + placed.height / 2, expected.y, 1e-3f);

    // Stands halfway to the car at the same x and height, so the sight line meets the crate first.
    s.rig.wall("Crate", {1, 0.3f, 4}, {1, 1, 1});
    s.rig.runFrames(2);
    EXPECT_EQ(s.launcher->target.get(), bodyCollider) << "a crate in the way keeps the last car";
    EXPECT_TRUE(s.marker->activeSelf());

    // Both have to go: a crate left behind would still fill the sight line, and a car left behind
    // would be aimed at again.
    for (SceneObject* o : s.rig.scene().allObjects()) {
        if (o->name() == "Crate" || o == s.car)
            s.rig.scene().destroy(*o);
    }
    s.rig.runFrames(2);
    EXPECT_FALSE(s.launcher->target);
    EXPECT_FALSE(s.marker->activeSelf());
}

TEST(RocketAimTest, StaysIdleWhileTheMenuIsLoaded) {
    AimScene s("Menu");
    // The track test starts with this flag false and still finds its car; here it is true and
    // nothing is aimed at. The layout is the same, so the scene's name is what keeps the launcher
    // idle.
    s.launcher->targetAvailable = true;
    s.rig.start();
    s.rig.runFrames(3);
    EXPECT_FALSE(s.launcher->target);
    EXPECT_FALSE(s.launcher->camera);
    EXPECT_FALSE(s.marker->activeSelf()) << "left as the scene had it";
}

}  // namespace
