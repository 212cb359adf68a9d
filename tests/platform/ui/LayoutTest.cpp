/*
 * Checks the arithmetic that places UI objects on a 1280 by 720 canvas with y pointing up, and the
 * mapping between that canvas and a window of another size. Layout tests build a small object tree
 * and compare the resulting rectangle with hand-worked numbers, so anchor, pivot, scale and local
 * position are tested together. The mapping tests need no scene: they turn points and visible
 * areas of several window shapes into canvas units.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.hpp"
#include "platform/ui/CanvasMapping.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiSystem.hpp"

namespace skid::test {
namespace {

// Compares field by field, so a failure names the edge or size that is wrong.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST(UiLayout, AnchorPivotAndScaleCompose) {
    TestWorld w;
    SceneObject& panel = w.scene().createObject("Panel");
    auto& pr = panel.addComponent<UiRect>();  // centred on the canvas by default
    pr.size = {400, 200};
    panel.transform().setLocalScale({2, 0.5f, 1});
    // Scaling turns 400x200 into 800x100. Centred on (640, 360), its lower left corner is at 640 -
    // 400 = 240 and 360 - 50 = 310.
    expectRect(UiLayout::placementOf(panel).rect, 240, 310, 800, 100);

    SceneObject& child = w.scene().createObject("Child", &panel);
    auto& cr = child.addComponent<UiRect>();
    cr.size = {100, 40};
    cr.anchor = {1, 1};  // the panel's top right corner
    cr.pivot = {1, 1};
    child.transform().setLocalPosition({-10, -20, 0});  // in the panel's scaled units
    // The panel's top right corner is at (1040, 410). The offset (-10, -20) scales to (-20, -10)
    // and the size to 200x20. As the pivot is the child's own top right corner, the full size is
    // subtracted as well, which gives (820, 380).
    expectRect(UiLayout::placementOf(child).rect, 1040 - 20 - 200, 410 - 10 - 20, 200, 20);

    // Without a UiRect an object covers its parent, moved by its local position.
    SceneObject& group = w.scene().createObject("Group", &panel);
    group.transform().setLocalPosition({5, 5, 0});
    // The offset of 5 is scaled by the panel too: 240 + 5 * 2 = 250 and 310 + 5 * 0.5 = 312.5.
    expectRect(UiLayout::placementOf(group).rect, 250, 312.5f, 800, 100);
}

TEST(UiLayout, NegativeScaleMirrorsWithoutANegativeSize) {
    TestWorld w;
    SceneObject& o = w.scene().createObject("Flipped");
    o.addComponent<UiRect>().size = {100, 50};
    o.transform().setLocalScale({-1, 1, 1});
    // Mirrored about its central pivot, the object covers the same area as before, 640 - 50 = 590
    // to 690. The edges swap places, and the width must still come out as 100, not -100.
    expectRect(UiLayout::placementOf(o).rect, 590, 335, 100, 50);
}

TEST(UiLayout, MovePivotToPlacesAScreenMarker) {
    TestWorld w;
    SceneObject& hud = w.scene().createObject("Hud");
    hud.addComponent<UiRect>().size = {640, 360};
    hud.transform().setLocalScale({2, 2, 1});
    SceneObject& marker = w.scene().createObject("Crosshair", &hud);
    marker.addComponent<UiRect>().size = {32, 32};
    marker.transform().setLocalPosition({0, 0, 7});
    // The target is in canvas units, while the marker's position is in those of its parent, which
    // is scaled by 2. From the centre (640, 360) the local position becomes (1000 - 640) / 2 = 180
    // and (150 - 360) / 2 = -105.
    UiLayout::movePivotTo(marker, {1000, 150});
    const Rect r = UiLayout::placementOf(marker).rect;
    EXPECT_FLOAT_EQ(r.x + r.width / 2, 1000);
    EXPECT_FLOAT_EQ(r.y + r.height / 2, 150);
    EXPECT_FLOAT_EQ(marker.transform().localPosition().z, 7) << "depth is the marker's own";
}

TEST(UiLayout, RootsAreLaidOutInTheWholeWindowSoCornersStayCorners) {
    TestWorld w;
    // The canvas is fitted by the smaller ratio, 700 / 1280, so a square window shows 1280 units
    // each way. The 560 extra units of height are split evenly, and the window reaches from y -280
    // to 1000.
    w.scene().system<UiSystem>().setScreenSize(700, 700);
    // A root without a UiRect covers the window; its children keep to the window's corners.
    SceneObject& hud = w.scene().createObject("Hud");
    SceneObject& lap = w.scene().createObject("Lap", &hud);
    auto& r = lap.addComponent<UiRect>();
    r.size = {200, 40};
    // Anchor and pivot are both the top left corner, so the offset is the margin from that corner:
    // 24 to the right and 20 down.
    r.anchor = r.pivot = {0, 1};
    lap.transform().setLocalPosition({24, -20, 0});
    expectRect(UiLayout::placementOf(lap).rect, 24, 1000 - 20 - 40, 200, 40);
    // A 1280x720 root stays the centred reference, so pages laid out in it do not move.
    SceneObject& page = w.scene().createObject("Page");
    page.addComponent<UiRect>().size = {1280, 720};
    expectRect(UiLayout::placementOf(page).rect, 0, 0, 1280, 720);
}

// Window y runs down from the top and canvas y runs up from the bottom, so window (0, 0) is canvas
// (0, 720). The scale is the smaller of the two ratios: at 1024x768 it is 0.8, the canvas takes
// 576 px of height, and (768 - 576) / 2 leaves the bands of 96.
TEST(CanvasMapping, WindowPointsLandOnTheFittedCentredCanvas) {
    struct Case {
        int w, h;
        Vec2 window, canvas;
    } cases[] = {
        {1280, 720, {0, 0}, {0, 720}},        {1280, 720, {640, 720}, {640, 0}},
        {1920, 1080, {960, 540}, {640, 360}}, {1920, 1080, {0, 1080}, {0, 0}},
        {1024, 768, {0, 96}, {0, 720}},  // letterboxed: bands of 96 px above and below
        {1024, 768, {512, 672}, {640, 0}},    {2560, 720, {640, 0}, {0, 720}},  // pillarboxed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Vec2 got = CanvasMapping(c.w, c.h).windowToCanvas(c.window.x, c.window.y);
        EXPECT_NEAR(got.x, c.canvas.x, 1e-3);
        EXPECT_NEAR(got.y, c.canvas.y, 1e-3);
    }
    // The visible area includes the bands beside the canvas, so it can start below zero. At
    // 2560x720 the scale is 1 and 640 units show on either side, from -640 to 1920.
    struct Area {
        int w, h;
        Rect visible;
    } areas[] = {{1280, 720, {0, 0, 1280, 720}},
                 {1920, 1080, {0, 0, 1280, 720}},
                 {700, 700, {0, -280, 1280, 1280}},
                 {2560, 720, {-640, 0, 2560, 720}}};
    for (const Area& a : areas) {
        SCOPED_TRACE(std::to_string(a.w) + "x" + std::to_string(a.h) + " visible area");
        const Rect got = CanvasMapping(a.w, a.h).visibleArea();
        EXPECT_NEAR(got.x, a.visible.x, 1e-3);
        EXPECT_NEAR(got.y, a.visible.y, 1e-3);
        EXPECT_NEAR(got.width, a.visible.width, 1e-3);
        EXPECT_NEAR(got.height, a.visible.height, 1e-3);
    }
    // This size has both a scale other than 1 and an offset, so the round trip fails if the two
    // directions treat either one differently.
    const CanvasMapping m(1024, 768);
    const Vec2 back = m.canvasToScreen(m.screenToCanvas({300, 200}));
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 200, 1e-3);
}

}  // namespace
}  // namespace skid::test
