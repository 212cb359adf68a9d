// A look for cars along a sight line gives what the whole line's nearest hit gives: the same car
// when that hit is a car, and the same "blocked or empty" wherever it says, on every shipped track
// with the cars where a race put them, and where a car was moved or added since the last step.
#include <gtest/gtest.h>

#include "game/ShippedGame.hpp"
#include "game/weapons/WeaponRig.hpp"

#include <cmath>
#include <vector>

#include "platform/engine/Log.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CarOf.hpp"
#include "weapons/CarSightBounds.hpp"
#include "weapons/SightLine.hpp"

namespace {

using skid::Quat;
using skid::SceneObject;
using skid::Vec3;

// What the whole line gives, and what the looks give, for one ray.
struct Comparison {
    bool agrees = true;
    bool hitCar = false;
    bool empty = false;
    float reach = 0;
};

Comparison compare(skid::Scene& scene, Vec3 origin, Vec3 direction, const SceneObject* ownCar) {
    skid::PhysicsWorld& physics = scene.system<skid::PhysicsWorld>();
    const auto full = sightLine(physics, origin, direction, ownCar);
    const SceneObject* fullCar = full && carOf(*full) ? full->object : nullptr;
    const CarSighting seen = lookForCar(scene, physics, origin, direction, ownCar);
    const SceneObject* seenCar = seen.car ? seen.car->object : nullptr;
    Comparison c;
    c.hitCar = fullCar != nullptr;
    c.empty = !full;
    c.reach = scene.system<CarSightBounds>().carReach(origin, direction.normalized(), ownCar);
    // Whatever distance the last look left: none, a short one, or one past everything.
    bool blockedAgrees = true;
    for (float lastBlock : {0.0f, 0.3f, 5000.0f})
        blockedAgrees = blockedAgrees &&
                        sightLineBlocked(physics, origin, direction, ownCar, lastBlock) == full.has_value();
    c.agrees = seenCar == fullCar && (!seen.blocked || *seen.blocked == full.has_value()) && blockedAgrees;
    EXPECT_TRUE(c.agrees) << "from (" << origin.x << ", " << origin.y << ", " << origin.z << ") along ("
                          << direction.x << ", " << direction.y << ", " << direction.z << "): whole line "
                          << (full ? full->object->name() : "empty") << ", look "
                          << (seenCar ? seenCar->name() : "no car");
    return c;
}

class SightLineShippedTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { skid::Log::setLevel(skid::LogLevel::Warning); }
    void TearDown() override { skid::Log::setLevel(skid::LogLevel::Info); }
    skid::test::ScratchDirectory scratch;
};

TEST_P(SightLineShippedTest, LooksForCarsAsTheWholeLineSeesThemAlongAndAcrossTheRoute) {
    auto game = makeShippedGame(scratch.path());
    ASSERT_TRUE(game);
    RaceChoices choices;
    choices.cars = {0, 1, 2, 3};
    skid::Scene* scene = openShippedTrack(*game, choices, GetParam());
    ASSERT_TRUE(scene);
    // Past the countdown and the start, so the cars are spread along the road and moving; then on to
    // a frame that ends with no object made or destroyed (shots, effects), after which the last
    // step's placement of the cars holds for the queries.
    game->runHeadless(60 * 9);
    const CarSightBounds& bounds = scene->system<CarSightBounds>();
    const Vec3 nowhere{0, -1e4f, 0};
    for (int frame = 0; frame < 120 && std::isinf(bounds.carReach(nowhere, -Vec3::up(), nullptr)); ++frame)
        game->runHeadless(1);
    ASSERT_EQ(bounds.carReach(nowhere, -Vec3::up(), nullptr), 0);

    std::vector<CarController*> cars;
    for (SceneObject* o : scene->findAllWithTag("Car")) {
        if (auto* car = o->getComponent<CarController>())
            cars.push_back(car);
    }
    ASSERT_EQ(cars.size(), 4u);

    int rays = 0, skipped = 0, shortened = 0, carHits = 0, empty = 0, disagreements = 0;
    auto check = [&](Vec3 origin, Vec3 direction, const SceneObject* ownCar) {
        const Comparison c = compare(*scene, origin, direction, ownCar);
        ++rays;
        skipped += c.reach == 0;
        shortened += c.reach > 0 && std::isfinite(c.reach);
        carHits += c.hitCar;
        empty += c.empty;
        disagreements += !c.agrees;
    };

    // Along and across the route, headings round the circle, level and slightly up and down, and
    // steeply up (into the open sky) and down.
    for (SceneObject* checkpoint : scene->findAllWithTag("Checkpoint")) {
        const skid::Transform& t = checkpoint->transform();
        for (float across : {-2.0f, -0.7f, 0.0f, 0.7f, 2.0f}) {
            const Vec3 origin = t.position() + t.right() * across + Vec3{0, 0.25f, 0};
            for (int heading = 0; heading < 360; heading += 15) {
                for (float pitch : {-40.0f, -2.0f, 0.0f, 3.0f, 40.0f})
                    check(origin, Quat::euler(pitch, float(heading), 0) * Vec3::forward(), nullptr);
            }
        }
    }
    // From each car's own weapon points, round the circle and at every other car, on its body and
    // just off its edges, where a sphere too small would lose the hit.
    for (CarController* shooter : cars) {
        const SceneObject* own = &shooter->object();
        const Vec3 gunOrigin = shooter->rb->worldCenterOfMass();
        for (int heading = 0; heading < 360; heading += 10)
            check(gunOrigin, Quat::euler(0, float(heading), 0) * Vec3::forward(), own);
        for (CarController* other : cars) {
            if (other == shooter)
                continue;
            const skid::Transform& o = other->transform();
            for (float side : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) {
                for (float up : {-0.05f, 0.1f, 0.2f, 0.35f}) {
                    for (float along : {-0.55f, 0.0f, 0.55f}) {
                        const Vec3 aim = o.position() + o.right() * side + o.up() * up + o.forward() * along;
                        check(gunOrigin, aim - gunOrigin, own);
                    }
                }
            }
        }
    }
    EXPECT_EQ(disagreements, 0) << "of " << rays << " rays";
    // The shortcuts were taken, cars were there to be hit, and some lines met nothing at all.
    EXPECT_GT(skipped, rays / 4);
    EXPECT_GT(shortened, 0);
    EXPECT_GT(carHits, 50);
    EXPECT_GT(empty, 0);
    std::printf("[ measure  ] %s: %d rays, %d without a cast, %d cast short, %d hit a car, %d met nothing\n",
                GetParam(), rays, skipped, shortened, carHits, empty);
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, SightLineShippedTest,
                         ::testing::Values("Track_Harbour", "Track_Citadel", "Track_Ridge"));

// Queries see a car where the last step left it: one moved since is still hit there, and one added
// since is hit where it stands.
TEST(SightLineTest, ACarMovedOrAddedSinceTheLastStepIsSeenWhereTheQueriesHoldIt) {
    skid::test::WeaponRig rig;
    SceneObject& car = rig.bareCar("Car_Ahead", {0, 0.3f, 10}).object();
    rig.start();
    rig.scene().system<CarSightBounds>();  // as a launcher's first look makes it
    rig.runFrames(3);
    const Vec3 origin{0, 0.3f, 0};
    const Vec3 ahead = Vec3::forward();
    EXPECT_TRUE(compare(rig.scene(), origin, ahead, nullptr).hitCar);
    EXPECT_EQ(compare(rig.scene(), origin, -ahead, nullptr).reach, 0) << "no car behind: no cast";

    car.transform().setPosition({6, 0.3f, 10});
    const Comparison moved = compare(rig.scene(), origin, ahead, nullptr);
    EXPECT_TRUE(moved.hitCar) << "the queries still hold the car where the last step left it";
    EXPECT_TRUE(std::isinf(moved.reach));
    EXPECT_FALSE(compare(rig.scene(), origin, Vec3{6, 0, 10}.normalized(), nullptr).hitCar);

    rig.runFrames(3);
    rig.bareCar("Car_Added", {-4, 0.3f, 10});
    EXPECT_TRUE(compare(rig.scene(), origin, Vec3{-4, 0, 10}.normalized(), nullptr).hitCar);
    EXPECT_TRUE(compare(rig.scene(), origin, Vec3{6, 0, 10}.normalized(), nullptr).hitCar);
}

}  // namespace
