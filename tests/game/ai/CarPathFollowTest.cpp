#include <gtest/gtest.h>

#include <cmath>

#include "ai/CarPathFollow.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/RigidBody.hpp"
#include "race/LapCounter.hpp"
#include "support/TestWorld.hpp"
#include "vehicle/CarController.hpp"

namespace {

using skid::Vec3;

// A closed route whose side x = 0 is straight from z = -20 to z = 60; route distance 0 is at the
// origin, so on that side a distance d lies at z = d (and L - d at z = -d).
std::vector<Vec3> straightSidedLoop() {
    return {{0, 0, 0},   {0, 0, 20},  {0, 0, 40}, {0, 0, 60},   {0, 0, 80},   {20, 0, 80}, {20, 0, 60},
            {20, 0, 40}, {20, 0, 20}, {20, 0, 0}, {20, 0, -20}, {20, 0, -40}, {0, 0, -40}, {0, 0, -20}};
}

class CarPathFollowTest : public ::testing::Test {
  protected:
    // A car of the given player number with its follower, and that player's route target.
    CarPathFollow& addCar(int playerNumber, std::string name = "Car") {
        skid::SceneObject& obj = world.scene().createObject(std::move(name));
        obj.setTag("Car");
        auto& controller = obj.addComponent<CarController>();
        controller.playerNumber = playerNumber;
        controller.setEnabled(false);  // only its player number matters here
        return obj.addComponent<CarPathFollow>();
    }
    skid::SceneObject& addTarget(int playerNumber) {
        return world.scene().createObject("P" + std::to_string(playerNumber) + "_Target");
    }
    skid::RouteCircuit& addRoute() {
        return world.scene().createObject("Track_Path").addComponent<skid::RouteCircuit>();
    }

    // Starts the world, then gives the route its points (its own build at creation finds none).
    void startWith(skid::RouteCircuit* route, std::vector<Vec3> points) {
        world.start();
        if (route)
            route->setPositions(std::move(points));
    }
    void placeCar(CarPathFollow& f, Vec3 p) { f.transform().setPosition(p); }
    // Player 1's car with its target on the straight-sided loop, its progress at `progress`.
    CarPathFollow& carOnLoop(float progress, Vec3 at) {
        addTarget(1);
        route_ = &addRoute();
        CarPathFollow& f = addCar(1);
        f.progressDistance = progress;
        placeCar(f, at);
        startWith(route_, straightSidedLoop());
        return f;
    }

    skid::RouteCircuit* route_ = nullptr;

    skid::test::TestWorld world;
};

TEST_F(CarPathFollowTest, StartTakesThePlayersTargetTheRouteAndTheLapCounterByName) {
    addTarget(1);
    skid::SceneObject& p2 = addTarget(2);
    skid::RouteCircuit& route = addRoute();
    auto& counter = world.scene().createObject("StartLine_lapCounter").addComponent<LapCounter>();
    CarPathFollow& f = addCar(2);
    startWith(&route, straightSidedLoop());
    world.runFrame();

    EXPECT_EQ(f.target.get(), &p2);
    EXPECT_EQ(f.Track.get(), &route);
    EXPECT_TRUE(f.pathExist);
    EXPECT_EQ(f.sLapCounter.get(), &counter);
    EXPECT_EQ(f.carPathFollow.get(), &f);
}

TEST_F(CarPathFollowTest, TargetRunsAheadOfTheProgressPointTurnedAlongTheRoute) {
    skid::SceneObject& target = addTarget(1);
    skid::RouteCircuit& route = addRoute();
    CarPathFollow& f = addCar(1);
    placeCar(f, {0, 0, -10});  // behind the progress point: no progress this frame
    f.progressDistance = 9.0f;
    startWith(&route, straightSidedLoop());
    world.runFrame();

    EXPECT_EQ(f.progressDistance, 9.0f);
    EXPECT_NEAR(target.transform().position().z, 9.0f + 1.45f, 1e-3);
    EXPECT_NEAR(target.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(f.progressPoint.position.z, 9.0f, 1e-3);

    // In a bend the target faces the route's direction at the progress point, not at itself.
    f.progressDistance = 70.0f;
    world.runFrame();
    const skid::RoutePoint atProgress = route.routePoint(70.0f);
    EXPECT_NEAR(skid::dot(target.transform().forward(), atProgress.direction), 1, 1e-4);
    EXPECT_GT(std::abs(skid::dot(target.transform().forward(), route.routePoint(71.45f).direction) - 1),
              1e-4);
    EXPECT_NEAR(target.transform().up().y, 1, 1e-4) << "world up stays up on a flat route";
}

TEST_F(CarPathFollowTest, ProgressHalvesTheGapToACarAheadEachFrameThenHolds) {
    CarPathFollow& f = carOnLoop(30, {0, 0, 42});  // as after a respawn onto a checkpoint ahead

    float gap = 12.0f;
    for (int frame = 0; frame < 4; ++frame) {
        const float before = f.progressDistance;
        world.runFrame();
        const float step = f.progressDistance - before;
        EXPECT_NEAR(step, 0.5f * gap, 1e-3) << "frame " << frame;
        gap -= step;
    }
    world.runFrames(60);
    const float caughtUp = f.progressDistance;
    EXPECT_NEAR(caughtUp, 42, 1e-3);
    world.runFrames(5);
    EXPECT_EQ(f.progressDistance, caughtUp) << "a car standing still keeps its progress";
}

TEST_F(CarPathFollowTest, ACarThrownBesideAnotherStretchKeepsItsProgressUntilItIsBack) {
    CarPathFollow& f = carOnLoop(10, {0, 0, 10});
    world.runFrame();
    ASSERT_NEAR(f.progressDistance, 10.0f, 1e-3);

    // On the far side of the loop, driving that stretch's way (toward -z), level with and ahead of
    // its own progress point: nothing of this is progress along its own stretch.
    for (float z = 14; z > -10; z -= 0.25f) {
        placeCar(f, {20, 0, z});
        world.runFrame();
    }
    EXPECT_NEAR(f.progressDistance, 10.0f, 1e-3);

    // Back on its own stretch a little ahead, progress follows again along the route, on a bend too.
    placeCar(f, {0.5f, 0, 16});
    world.runFrames(30);
    EXPECT_NEAR(f.progressDistance, 16.0f, 1e-2);
    const skid::RoutePoint bend = route_->routePoint(70.0f);
    f.progressDistance = 64.0f;
    placeCar(f, bend.position);
    world.runFrames(30);
    EXPECT_NEAR(f.progressDistance, 70.0f, 0.05f);
}

TEST_F(CarPathFollowTest, TheWrongWayMeterTimesMovementAgainstTheRouteFasterThanACrawl) {
    CarPathFollow& f = carOnLoop(40, {0, 0, 40});
    auto& body = f.object().addComponent<skid::RigidBody>();
    body.useGravity = false;
    world.runFrame();
    // The car moves along the x = 0 side at `speed` (negative: against the route) for `seconds`.
    auto drive = [&](float speed, float seconds) {
        body.setVelocity({0, 0, speed});
        world.runSeconds(seconds);
    };

    drive(3, 1);      // the right way
    drive(-0.3f, 1);  // nudging back at a crawl
    EXPECT_EQ(f.wrongWay().totalSeconds(), 0);
    EXPECT_FALSE(f.wrongWay().wrongWay());

    drive(-2, 1.5f);
    EXPECT_TRUE(f.wrongWay().wrongWay());
    drive(0, 0.5f);  // stopped: the stretch ends
    EXPECT_FALSE(f.wrongWay().wrongWay());
    drive(-2, 0.8f);
    EXPECT_NEAR(f.wrongWay().totalSeconds(), 2.3f, 0.05f);
    EXPECT_NEAR(f.wrongWay().longestSeconds(), 1.5f, 0.05f);
    EXPECT_NEAR(f.wrongWay().currentSeconds(), 0.8f, 0.05f);

    // A respawn's glide back and the time after the finish are not the car's driving.
    auto* car = f.object().getComponent<CarController>();
    car->b_CarIsRespawning = true;
    drive(-2, 1);
    car->b_CarIsRespawning = false;
    car->raceIsFinished = true;
    drive(-2, 1);
    EXPECT_NEAR(f.wrongWay().totalSeconds(), 2.3f, 0.05f);
    EXPECT_FALSE(f.wrongWay().wrongWay());
}

TEST_F(CarPathFollowTest, DrivingBackwardNeverLowersProgress) {
    CarPathFollow& f = carOnLoop(40, {0, 0, 40});
    float previous = f.progressDistance;
    for (float z = 40; z > 0; z -= 0.5f) {
        placeCar(f, {0, 0, z});
        world.runFrame();
        EXPECT_GE(f.progressDistance, previous) << "at z " << z;
        previous = f.progressDistance;
    }
    EXPECT_NEAR(f.progressDistance, 40.0f, 1e-3);
}

TEST_F(CarPathFollowTest, ProgressWrapsOnlyWhenItPassesTheRouteLength) {
    addTarget(1);
    skid::RouteCircuit& route = addRoute();
    CarPathFollow& f = addCar(1);
    placeCar(f, {0, 0, -5});  // behind both progress points below
    startWith(&route, straightSidedLoop());
    const float L = route.length();

    f.progressDistance = L;
    world.runFrame();
    EXPECT_EQ(f.iLapCounter, 1) << "exactly the length is not past it";
    EXPECT_EQ(f.progressDistance, L);

    f.progressDistance = L + 0.3f;
    world.runFrame();
    EXPECT_EQ(f.iLapCounter, 2);
    EXPECT_NEAR(f.progressDistance, 0.3f, 1e-4);
}

TEST_F(CarPathFollowTest, ACarDrivingOverTheStartCountsALapAndStartsItsProgressAgain) {
    addTarget(1);
    skid::RouteCircuit& route = addRoute();
    CarPathFollow& f = addCar(1);
    startWith(&route, straightSidedLoop());
    const float L = route.length();
    f.progressDistance = L - 12;
    for (float z = -10; z <= 10; z += 0.25f) {
        placeCar(f, {0, 0, z});
        world.runFrame();
    }
    world.runFrames(30);  // standing at z 10: the progress catches up
    EXPECT_EQ(f.iLapCounter, 2);
    EXPECT_NEAR(f.progressDistance, 10, 1e-2);
}

TEST_F(CarPathFollowTest, WithoutAUsableRouteNothingMovesAndNothingBreaks) {
    struct Case {
        const char* name;
        bool hasRoute;
        std::vector<Vec3> points;
    };
    const Case cases[] = {{"no Track_Path", false, {}},
                          {"a route without points", true, {}},
                          {"a route of one point", true, {{0, 0, 10}}}};
    for (const Case& c : cases) {
        skid::test::TestWorld w;
        skid::SceneObject& target = w.scene().createObject("P1_Target");
        target.transform().setPosition({7, 7, 7});
        skid::RouteCircuit* route =
            c.hasRoute ? &w.scene().createObject("Track_Path").addComponent<skid::RouteCircuit>() : nullptr;
        skid::SceneObject& car = w.scene().createObject("Car");
        car.addComponent<CarController>().setEnabled(false);
        CarPathFollow& f = car.addComponent<CarPathFollow>();
        car.transform().setPosition({0, 0, 50});  // far ahead of anything the route could offer
        w.start();
        if (route)
            route->setPositions(c.points);
        w.runFrames(5);
        EXPECT_EQ(f.progressDistance, 0) << c.name;
        EXPECT_EQ(f.iLapCounter, 1) << c.name;
        if (!route || !route->hasPoints())
            EXPECT_EQ(target.transform().position(), (Vec3{7, 7, 7})) << c.name;
    }
}

TEST_F(CarPathFollowTest, WithoutATargetOnlyTheLapWrapRuns) {
    skid::RouteCircuit& route = addRoute();
    CarPathFollow& f = addCar(1);
    placeCar(f, {0, 0, 50});
    skid::Log::Capture log;
    startWith(&route, straightSidedLoop());
    world.runFrame();
    EXPECT_EQ(f.progressDistance, 0) << "no progress without a target";
    EXPECT_TRUE(log.contains("no route target"));

    f.progressDistance = route.length() + 2;
    world.runFrame();
    EXPECT_EQ(f.iLapCounter, 2);
    EXPECT_NEAR(f.progressDistance, 2, 1e-3);
}

}  // namespace
