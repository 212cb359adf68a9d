// The CPU driver on a route, going the wrong way: it turns back, and a car that cannot (or that
// keeps moving without gaining ground) is respawned.
#include <gtest/gtest.h>

#include "ai/CarPathFollow.hpp"
#include "game/ai/DriverRig.hpp"
#include "platform/route/RouteCircuit.hpp"

namespace {

using ai_test::Driver;
using ai_test::DriverRig;
using skid::Vec3;

// A long thin loop whose x = 0 side runs toward +z; route distance 50 lies at the origin.
struct RouteWorld {
    RouteWorld() {
        skid::SceneObject& path = w.rig.scene().createObject("Track_Path");
        route = &path.addComponent<skid::RouteCircuit>();
        auto add = [&](Vec3 at) {
            skid::SceneObject& point = w.rig.scene().createObject("Point", &path);
            point.transform().setPosition(at);
            route->points.push_back(&point);
        };
        for (float z = -50; z < 50; z += 10)
            add({0, 0, z});
        for (float z = 50; z > -50; z -= 10)
            add({20, 0, z});
    }
    // Player 2's CPU car at the origin heading `yaw`, its progress point beside it.
    Driver addCar(float yaw) {
        Driver d = w.addCar(2, {0, 0.1f, 0}, yaw);
        follow = &d.car.object().addComponent<CarPathFollow>();
        follow->progressDistance = 49;
        return d;
    }
    void start() {
        route->rebuild();
        w.startAndSettle();
    }

    DriverRig w;
    skid::RouteCircuit* route = nullptr;
    CarPathFollow* follow = nullptr;
};

TEST(CarAIRouteRecoveryTest, SpunRoundAtSpeedBesideAWallItTurnsBackWithinTwoSeconds) {
    RouteWorld r;
    Driver d = r.addCar(180);  // facing against the route
    // A wall along its way, closing in slightly: seen by the look-ahead, but far enough off that it
    // alone would only ask for a gentle turn.
    r.w.addWall({-2.5f, 0.25f, -20}, {0.2f, 0.5f, 40}, 8);
    r.start();
    d.car.rb->setVelocity({0, 0, -2.7f});  // as thrown round by a spin
    r.w.rig.runSeconds(2);
    EXPECT_LT(std::abs(ai_test::headingOf(d.car)), 60.0f) << "it faces along the route again";
    EXPECT_EQ(d.car.respawnCount, 0) << "turning back needed no respawn";
    EXPECT_LT(r.follow->wrongWay().longestSeconds(), 2.0f);
}

TEST(CarAIRouteRecoveryTest, ACarThatCannotTurnBackIsRespawned) {
    RouteWorld r;
    Driver d = r.addCar(180);
    d.ai.CarAIEulerRotation = 0;  // it steers, but its turns have no rate
    r.start();
    r.w.rig.runSeconds(1.5);
    ASSERT_TRUE(r.follow->wrongWay().wrongWay()) << "it drives off the wrong way";
    EXPECT_EQ(d.car.respawnCount, 0);
    r.w.rig.runSeconds(1.5);
    EXPECT_EQ(d.car.respawnCount, 1) << "after two seconds the wrong way";
}

TEST(CarAIRouteRecoveryTest, ACarThatKeepsMovingWithoutGainingGroundIsRespawned) {
    RouteWorld r;
    Driver d = r.addCar(0);
    r.start();
    r.w.rig.runSeconds(1);
    ASSERT_GT(r.follow->progressDistance, 50) << "driving along the route is progress";
    r.follow->setEnabled(false);  // its progress stands still, as for a car circling off the road
    r.w.rig.runSeconds(4);
    EXPECT_EQ(d.car.respawnCount, 0);
    r.w.rig.runSeconds(1.5);
    EXPECT_EQ(d.car.respawnCount, 1) << "five seconds on the move without ground gained";
}

}  // namespace
