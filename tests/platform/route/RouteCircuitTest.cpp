/*
 * Checks the geometry a RouteCircuit builds from its point objects and the distance queries that
 * read it. A fixture builds a route in a test world, either a circle whose true length and
 * tangents are known or an uneven loop of five points. Tests then compare the answers with the
 * circle's formulas, or one query with another at the same distance. Routes get their points
 * either as child objects before the world starts or later through setPositions, and both ways are
 * covered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/route/RouteCircuit.hpp"
#include "support/TestWorld.hpp"

namespace skid::test {
namespace {

// Starts at +z and turns toward +x, because sine feeds x and cosine feeds z. With radius 20 and 16
// points, index 0 is (0, 0, 20) and index 4 is (20, 0, 0); the direction test relies on both.
std::vector<Vec3> circle(float radius, int count) {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i) {
        float a = 2 * std::numbers::pi_v<float> * i / count;
        out.push_back({radius * std::sin(a), 0, radius * std::cos(a)});
    }
    return out;
}

class RouteCircuitTest : public ::testing::Test {
  protected:
    // The points must be in the list before world.start(), since that is when the route is built
    // from them. The returned reference belongs to the fixture's world and lasts as long as the
    // test.
    RouteCircuit& makeRoute(std::vector<Vec3> positions) {
        auto& route = world.scene().createObject("Track_Path").addComponent<RouteCircuit>();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            SceneObject& p = world.scene().createObject("Point" + std::to_string(i), &route.object());
            p.transform().setPosition(positions[i]);
            route.points.push_back(&p);
        }
        world.start();  // the route builds itself on creation
        return route;
    }
    TestWorld world;
};

TEST_F(RouteCircuitTest, CircleLengthIsWithinATenthOfAPercent) {
    RouteCircuit& route = makeRoute(circle(20, 16));
    const float expected = 2 * std::numbers::pi_v<float> * 20;
    // Straight chords between the 16 points would give about 124.9 against 125.7, which is 0.6
    // percent short, so this tolerance passes only when the length follows a curve.
    EXPECT_NEAR(route.length(), expected, expected * 0.001f);
    EXPECT_EQ(route.pointPositions().size(), 16u);
}

TEST_F(RouteCircuitTest, DistancesWrapAroundTheLength) {
    RouteCircuit& route = makeRoute(circle(20, 16));
    const float L = route.length();
    for (float d : {0.0f, 3.3f, L * 0.5f, L - 0.01f}) {
        RoutePoint a = route.routePoint(d);
        RoutePoint b = route.routePoint(d + L);
        RoutePoint c = route.routePoint(d + 3 * L);
        EXPECT_NEAR(distance(a.position, b.position), 0, 1e-3) << d;
        // Three laps ahead the float distance has lost more low digits than one lap ahead, hence
        // the wider tolerance.
        EXPECT_NEAR(distance(a.position, c.position), 0, 1e-2) << d;
        EXPECT_NEAR(a.position.magnitude(), 20, 0.05) << "stays on the circle at " << d;
    }
    EXPECT_NEAR(distance(route.routePoint(-1).position, route.routePoint(L - 1).position), 0, 1e-3);
}

TEST_F(RouteCircuitTest, DirectionIsTheUnitTangentInRouteOrder) {
    RouteCircuit& route = makeRoute(circle(20, 16));
    RoutePoint start = route.routePoint(0);
    EXPECT_NEAR(start.position.z, 20, 1e-3);
    EXPECT_NEAR(start.direction.magnitude(), 1, 1e-4);
    EXPECT_GT(start.direction.x, 0.99f) << "the points go clockwise seen from above, toward +x first";
    RoutePoint quarter = route.routePoint(route.length() / 4);
    // A quarter of the lap ends at the fifth point, (20, 0, 0), where a clockwise heading is
    // straight toward -z.
    EXPECT_NEAR(quarter.position.x, 20, 0.05);
    EXPECT_LT(quarter.direction.z, -0.99f);
}

// The sampling query must give exactly the full query's position, also after the route is rebuilt
// from other points (the kept per-segment curve data goes with the old points).
TEST_F(RouteCircuitTest, PositionAtIsExactlyTheRoutePointsPosition) {
    RouteCircuit& route = makeRoute(circle(20, 16));
    const std::vector<Vec3> uneven{{0, 0, 0}, {30, 0, 2}, {31, 1, 40}, {-5, 0, 42}, {-8, 0, 10}};
    for (int rebuilt = 0; rebuilt < 2; ++rebuilt) {
        // Starts below zero and runs to two lengths, so negative distances and the wrap are both
        // sampled. The comparison is exact, without a tolerance.
        for (float d = -3; d < route.length() * 2; d += 0.37f)
            ASSERT_EQ(route.positionAt(d), route.routePoint(d).position)
                << "at " << d << " rebuilt " << rebuilt;
        route.setPositions(uneven);
    }
    EXPECT_EQ(route.positionAt(0), uneven[0]);
    EXPECT_EQ(route.positionAt(-1), route.routePoint(route.length() - 1).position);
}

// A walk finds each point from the last one; over the lap's end, back again and far ahead it must
// land on exactly the point a fresh search finds.
TEST_F(RouteCircuitTest, AWalkAlongTheRouteFindsExactlyThePointsAFreshSearchFinds) {
    RouteCircuit& route = makeRoute({{0, 0, 0}, {30, 0, 2}, {31, 1, 40}, {-5, 0, 42}, {-8, 0, 10}});
    RouteCircuit::Walk walk;
    const float steps[] = {0.5f, 0.013f, 3.0f, -2.0f, 40.0f, 0.25f};
    // Starts 7 before the lap's end, so the 40 step crosses it in the first round. The distance
    // itself is never wrapped and grows by 41.763 every six steps, while the one walk object is
    // carried through all 400 calls.
    float d = route.length() - 7;
    for (int i = 0; i < 400; ++i) {
        d += steps[i % std::size(steps)];
        ASSERT_EQ(route.positionAt(d, walk), route.positionAt(d)) << "at " << d;
    }
}

TEST_F(RouteCircuitTest, DegenerateRoutesAnswerWithoutFailing) {
    // This route is queried without points and without world.start(), so the calls below must work
    // before anything was built.
    RouteCircuit& empty = world.scene().createObject("Empty").addComponent<RouteCircuit>();
    EXPECT_FALSE(empty.hasPoints());
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.routePoint(5).position, Vec3::zero());
    EXPECT_EQ(empty.positionAt(5), Vec3::zero());
    empty.setPositions({{1, 2, 3}});
    EXPECT_TRUE(empty.hasPoints());
    // With a single point there is no segment to travel, so distance 5 still gives that point.
    EXPECT_EQ(empty.routePoint(5).position, (Vec3{1, 2, 3}));
    empty.setPositions({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}});  // a repeated point stays finite
    EXPECT_TRUE(std::isfinite(empty.length()));
    EXPECT_TRUE(std::isfinite(empty.routePoint(3).position.z));
    EXPECT_TRUE(std::isfinite(empty.positionAt(3).z));
}

}  // namespace
}  // namespace skid::test
