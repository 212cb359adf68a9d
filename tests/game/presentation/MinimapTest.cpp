// The minimap's pieces on their own: the route line through the route's own points, the car
// markers' looks by player number, and the markers staying hidden in the menu.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/LineStrip.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "presentation/DrawMinimapPath.hpp"
#include "presentation/MinimapMarkers.hpp"
#include "support/TestWorld.hpp"

namespace skid::test {
namespace {

// Exact comparison suits these tests, which expect colours to arrive unchanged rather than
// computed.
bool sameColor(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Builds the route and an inactive map object, then starts the world. Drawing waits until a test
// activates the object, so each test decides whether a request is pending at that moment.
class MinimapPathTest : public ::testing::Test {
  protected:
    // A square route of four point objects; the smoothed route between them bulges past the corners.
    MinimapPathTest() {
        SceneObject& track = world.scene().createObject("Track_Path");
        route = &track.addComponent<RouteCircuit>();
        for (Vec3 p : corners) {
            SceneObject& point = world.scene().createObject("Point", &track);
            point.transform().setPosition(p);
            route->points.push_back(&point);
        }
        // Runs once all four points are in the list, so the smoothed route is made from the full
        // square.
        route->rebuild();
        SceneObject& map = world.scene().createObject("Minimap_Path");
        line = &map.addComponent<LineStrip>();
        // Switched off before the drawing component is added, so starting the world does not use
        // up that component's first start.
        map.setActive(false);
        path = &map.addComponent<DrawMinimapPath>();
        path->waypointCircuit = route;
        path->PathWidth = 3;
        path->StartColor = {1, 0, 0, 1};
        path->EndColor = {0, 0, 1, 1};
        world.start();
    }

    const std::vector<Vec3> corners{{0, 0, 0}, {0, 1, 40}, {30, 2, 40}, {30, 0, 0}};
    TestWorld world;
    RouteCircuit* route = nullptr;
    LineStrip* line = nullptr;
    DrawMinimapPath* path = nullptr;
};

TEST_F(MinimapPathTest, ALineOfNPlusOnePointsThroughTheRoutePointsClosesTheLoop) {
    // The request must be set before the object is activated, since activation itself draws: no
    // frame runs before the line is checked.
    path->isReady = true;
    path->object().setActive(true);
    ASSERT_EQ(line->positionCount(), 5);
    for (int i = 0; i < 4; ++i) {
        // Exact equality shows that the line passes through the point objects and not along the
        // smoothed curve, which leaves the square.
        EXPECT_EQ(line->position(i), corners[i]) << "point " << i << " in route order";
    }
    EXPECT_EQ(line->position(4), corners[0]) << "the last point closes the loop";
    EXPECT_EQ(line->startWidth, 3);
    EXPECT_EQ(line->endWidth, 3);
    EXPECT_TRUE(sameColor(line->startColor, {1, 0, 0, 1}));
    EXPECT_TRUE(sameColor(line->endColor, {0, 0, 1, 1}));
    EXPECT_FALSE(path->isReady);
    EXPECT_FALSE(path->enabled()) << "drawn once, then the component rests";

    // Points moved after the drawing stay where they were drawn until the next request.
    route->points[1]->transform().setPosition({5, 0, 45});
    // Both steps are needed for a redraw. The last drawing cleared the request and switched the
    // component off, and enabling it draws at once.
    path->isReady = true;
    path->setEnabled(true);
    EXPECT_EQ(line->position(1), (Vec3{5, 0, 45}));
}

TEST_F(MinimapPathTest, NothingIsDrawnUnlessAskedAndAnEmptyRouteGivesAnEmptyLine) {
    path->object().setActive(true);
    world.runFrame();
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_FALSE(path->enabled()) << "its first start switches it off";

    route->points.clear();
    // Three leftover points are put in first, so a count of 0 proves that the line was cleared and
    // not merely left empty.
    line->setPositionCount(3);
    path->isReady = true;
    path->setEnabled(true);
    EXPECT_EQ(line->positionCount(), 0) << "no stray point at the origin";
    EXPECT_FALSE(path->enabled());
}

// A car with a marker child in a scene of the given name. The name matters because the markers
// behave differently in the menu, and two separate material objects let a test tell the looks
// apart by pointer.
struct MarkerWorld {
    explicit MarkerWorld(const char* sceneName) : world(sceneName) {
        SceneObject& car = world.scene().createObject("Car");
        SceneObject& marker = world.scene().createObject("Minimap_Marker", &car);
        line = &marker.addComponent<LineStrip>();
        // In local space the line's points are relative to the marker, so they stay the same
        // wherever the car goes.
        line->useWorldSpace = false;
        markers = &marker.addComponent<MinimapMarkers>();
        markers->PlayerColor = {1, 0.8f, 0, 1};
        markers->OpponentColor = {1, 0.2f, 0.2f, 1};
        markers->PlayerMat = std::make_shared<Material>();
        markers->OpponentMat = std::make_shared<Material>();
        world.start();
    }
    TestWorld world;
    LineStrip* line = nullptr;
    MinimapMarkers* markers = nullptr;
};

TEST(MinimapMarkersTest, PlayerOneAloneWearsThePlayerColour) {
    struct Case {
        int player;
        bool first;
    } cases[] = {{1, true}, {2, false}, {3, false}, {4, false}, {0, false}};
    // Number 0 belongs to no player and must fall to the opponent look, as 2 to 4 do.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        MarkerWorld w("Track_Harbour");
        // Starts with a wrong number of points, so the 2 expected below must have been set by
        // ChangeColors.
        w.line->setPositionCount(5);
        // The car's own set-up reaches the marker by the operation's name.
        w.markers->receiveMessage("ChangeColors", c.player);
        const MinimapMarkers& m = *w.markers;
        const Color expected = c.first ? m.PlayerColor : m.OpponentColor;
        EXPECT_TRUE(sameColor(w.line->startColor, expected));
        EXPECT_TRUE(sameColor(w.line->endColor, expected));
        EXPECT_EQ(w.line->material.get(), (c.first ? m.PlayerMat : m.OpponentMat).get());
        ASSERT_EQ(w.line->positionCount(), 2);
        // The line runs from 3 behind to 3 ahead, a length of 6 that equals its width, so the
        // marker is a square.
        EXPECT_EQ(w.line->position(0), (Vec3{0, 0, -3}));
        EXPECT_EQ(w.line->position(1), (Vec3{0, 0, 3}));
        EXPECT_EQ(w.line->startWidth, 6);
        EXPECT_EQ(w.line->sortingOrder, c.first ? 1 : 0) << "player 1's marker draws over the others";
        EXPECT_TRUE(w.line->enabled());
    }
}

TEST(MinimapMarkersTest, MarkersAreSwitchedOffWheneverTheyWakeInTheMenu) {
    MarkerWorld menu("Menu");
    EXPECT_FALSE(menu.line->enabled());
    // Switched on by hand so that the marker's next enabling has something to undo.
    menu.line->setEnabled(true);
    menu.markers->object().setActive(false);
    menu.markers->object().setActive(true);
    EXPECT_FALSE(menu.line->enabled()) << "every enabling in the menu, not only the first";

    // The counterpart outside the menu: without it, a marker that is always hidden would pass this
    // test.
    MarkerWorld track("Track_Harbour");
    EXPECT_TRUE(track.line->enabled());
}

}  // namespace
}  // namespace skid::test
