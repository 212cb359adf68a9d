/*
 * Checks how a camera turns world points into screen pixels, with x to the right, y up and z as
 * the depth ahead of the camera. The fixture starts a headless 1280x720 renderer and hands it to
 * the test world, where the cameras get their screen size. Each mapping test places a camera, sets
 * its projection or viewport, and compares the result with pixels worked out by hand.
 */
#include "platform/render/Camera.hpp"

#include <gtest/gtest.h>

#include "platform/render/Renderer.hpp"
#include "support/TestWorld.hpp"

namespace skid {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        renderer.startHeadless(1280, 720);
        world.context().renderer = &renderer;
    }
    Camera& camera(Vec3 position, Vec3 euler = {}, Rect viewport = {0, 0, 1, 1}) {
        SceneObject& o = world.scene().createObject("Cam");
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        Camera& c = o.addComponent<Camera>();
        c.setViewport(viewport);
        return c;
    }

    // The world's context is given this object's address, so it is declared before the world and
    // thus destroyed after it.
    Renderer renderer;
    test::TestWorld world;
};

TEST_F(CameraTest, PointStraightAheadLandsAtTheCentreOfEachViewport) {
    struct Case {
        const char* name;
        Rect viewport;
        float cx, cy;
    };
    // The centre is the viewport's origin plus half its size. For the corner, x = 0.75 * 1280 +
    // 320 / 2 = 1120 and y = 0.7 * 720 + 216 / 2 = 612.
    const Case cases[] = {
        {"full screen", {0, 0, 1, 1}, 640, 360},
        {"left half", {0, 0, 0.5f, 1}, 320, 360},
        {"right half", {0.5f, 0, 0.5f, 1}, 960, 360},
        {"minimap corner", {0.75f, 0.7f, 0.25f, 0.3f}, 1120, 612},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& cam = camera({2, 1, -3}, {}, c.viewport);
        const Vec3 p = cam.worldToScreen({2, 1, 7});
        EXPECT_NEAR(p.x, c.cx, 0.01f);
        EXPECT_NEAR(p.y, c.cy, 0.01f);
        EXPECT_NEAR(p.z, 10, 1e-4f);
    }
}

TEST_F(CameraTest, SplitScreenCamerasMapOnePointIntoTheirOwnHalves) {
    Camera& left = camera({0, 2, -10}, {}, {0, 0, 0.5f, 1});
    Camera& right = camera({0, 2, -10}, {}, {0.5f, 0, 0.5f, 1});
    const Vec3 target{1, 2.5f, 0};
    const Vec3 a = left.worldToScreen(target), b = right.worldToScreen(target);
    EXPECT_GT(a.x, 320);
    EXPECT_LT(a.x, 640);
    // Both cameras stand in the same place, so only the viewport's origin, 0.5 * 1280 = 640
    // pixels, separates the two results.
    EXPECT_NEAR(b.x - a.x, 640, 0.01f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_GT(a.y, 360);
}

TEST_F(CameraTest, RightIsRightAndUpIsUpWhateverTheHeading) {
    // Positive yaw turns right: facing +x, the camera's right is -z.
    struct Case {
        float yaw;
        Vec3 ahead, right;
    };
    for (const Case& c : {Case{0, {0, 0, 5}, {1, 0, 0}}, Case{90, {5, 0, 0}, {0, 0, -1}},
                          Case{180, {0, 0, -5}, {-1, 0, 0}}, Case{-90, {-5, 0, 0}, {0, 0, 1}}}) {
        SCOPED_TRACE(c.yaw);
        Camera& cam = camera({}, {0, c.yaw, 0});
        const Vec3 centre = cam.worldToScreen(c.ahead);
        EXPECT_NEAR(centre.x, 640, 0.01f);
        EXPECT_GT(cam.worldToScreen(c.ahead + c.right).x, 660);
        EXPECT_GT(cam.worldToScreen(c.ahead + Vec3{0, 1, 0}).y, 380);
    }
}

TEST_F(CameraTest, FieldOfViewAndDepthPlaceTheViewEdges) {
    Camera& cam = camera({});
    cam.fieldOfView = 90;
    // At 90 degrees the top edge is as far up as the point is ahead.
    EXPECT_NEAR(cam.worldToScreen({0, 4, 4}).y, 720, 0.05f);
    EXPECT_LT(cam.worldToScreen({0, 0, -3}).z, 0);

    // The orthographic size is half the view's height, so 5 units up reaches the top edge at depth
    // 50 and at depth 2 alike. Half the width follows from the 16:9 screen: 5 * 16 / 9 = 8.89
    // units.
    cam.orthographic = true;
    cam.orthographicSize = 5;
    EXPECT_NEAR(cam.worldToScreen({0, 5, 50}).y, 720, 0.05f);
    EXPECT_NEAR(cam.worldToScreen({0, 5, 2}).y, 720, 0.05f);
    EXPECT_NEAR(cam.worldToScreen({5 * 16.0f / 9.0f, 0, 3}).x, 1280, 0.05f);
}

TEST_F(CameraTest, OverheadMinimapCameraKeepsNorthUp) {
    // Pitch 90 looks straight down; the world's +z then points up the screen.
    Camera& cam = camera({0, 50, 0}, {90, 0, 0});
    cam.orthographic = true;
    cam.orthographicSize = 20;
    EXPECT_GT(cam.worldToScreen({0, 0, 10}).y, 360);
    EXPECT_GT(cam.worldToScreen({10, 0, 0}).x, 640);
    EXPECT_NEAR(cam.worldToScreen({0, 0, 0}).z, 50, 1e-3f);
}

TEST_F(CameraTest, ScreenSizeComesFromTheRendererOrDefaults) {
    Camera& cam = camera({}, {}, {0.5f, 0, 0.5f, 1});
    renderer.startHeadless(801, 600);
    // Half of 801 is 400.5, and both cameras round that shared edge to 401. The left half is then
    // 401 wide and the right 400, with no gap or overlap.
    EXPECT_EQ(cam.pixelRect(), (PixelRect{401, 0, 400, 600}));
    EXPECT_EQ(camera({}, {}, {0, 0, 0.5f, 1}).pixelRect(), (PixelRect{0, 0, 401, 600}));
    renderer.setRenderSize(1920, 1080);
    EXPECT_NEAR(cam.worldToScreen({0, 0, 9}).x, 1440, 0.01f);

    world.context().renderer = nullptr;
    EXPECT_EQ(cam.pixelRect(), (PixelRect{640, 0, 640, 720}));
    // The viewport is cut to the screen: x from -0.5 to 2.5 becomes 0 to 1, and y from 0.5 to 3.5
    // becomes 0.5 to 1.
    cam.setViewport({-0.5f, 0.5f, 3, 3});
    EXPECT_EQ(cam.pixelRect(), (PixelRect{0, 360, 1280, 360}));
}

TEST_F(CameraTest, CullingMaskAndClearFlags) {
    Camera& cam = camera({});
    cam.cullingMask = (1 << 0) | (1 << 8);
    EXPECT_TRUE(cam.seesLayer(0));
    EXPECT_TRUE(cam.seesLayer(8));
    EXPECT_FALSE(cam.seesLayer(5));
    // Layers past 31 have no bit in the mask. Where a shift count wraps at 32, 40 would turn into
    // 8, whose bit is set here.
    EXPECT_FALSE(cam.seesLayer(40));
    cam.cullingMask = -1;
    EXPECT_TRUE(cam.seesLayer(31));
    for (auto [flags, mode] :
         {std::pair{"Color", ClearMode::Color}, std::pair{"Depth", ClearMode::Depth},
          std::pair{"Nothing", ClearMode::Nothing}, std::pair{"bogus", ClearMode::Color}}) {
        cam.clearFlags = flags;
        EXPECT_EQ(cam.clearMode(), mode) << flags;
    }
}

}  // namespace
}  // namespace skid
