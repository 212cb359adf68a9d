// The bare Bullet yardstick is only a yardstick while it holds the race's own physics: the same
// static colliders and volumes, the same cars with the same solid shapes and mass, and cars that
// really drive the track.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"

#include "platform/physics/RigidBody.hpp"
#include "vehicle/CarController.hpp"
#include "yardstick/BareRaceWorld.hpp"
#include "yardstick/HarbourRace.hpp"

namespace {

class RaceYardstickTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        race_ = startHarbourRace(std::filesystem::temp_directory_path() / "skidline-yardstick-test");
    }
    static void TearDownTestSuite() { race_.reset(); }
    static skid::Scene& scene() { return *race_->scene; }
    static inline std::optional<HarbourRace> race_;
};

struct SceneCounts {
    int standalone = 0, volumes = 0, cars = 0;  // standalone: Bullet objects other than car bodies
    std::vector<int> solidsPerCar;
    std::vector<float> massPerCar;
};

// Counted from the components, the way the physics world takes them in.
SceneCounts countScene(skid::Scene& scene) {
    SceneCounts n;
    std::vector<const skid::RigidBody*> cars;
    for (CarController* car : scene.findComponents<CarController>()) {
        cars.push_back(car->object().getComponent<skid::RigidBody>());
        n.massPerCar.push_back(cars.back()->mass);
    }
    n.cars = int(cars.size());
    n.solidsPerCar.assign(cars.size(), 0);
    for (skid::Collider* c : scene.findComponents<skid::Collider>()) {
        if (!c->inWorld())
            continue;
        const auto car = std::find(cars.begin(), cars.end(), c->attachedBody());
        if (c->attachedBody() && car == cars.end())
            continue;  // a shot in flight
        if (c->isTrigger)
            ++n.volumes;
        if (!c->attachedBody())
            ++n.standalone;
        else if (!c->isTrigger)
            ++n.solidsPerCar[std::size_t(car - cars.begin())];
        else
            ++n.standalone;  // a riding volume is a Bullet object of its own
    }
    return n;
}

TEST_F(RaceYardstickTest, HoldsTheRaceScenesCollidersVolumesAndCarBodies) {
    ASSERT_TRUE(race_) << "the shipped game did not start on Track_Harbour";
    const SceneCounts expected = countScene(scene());
    ASSERT_EQ(expected.cars, 4);
    BareRaceWorld bare(RaceSnapshot::of(scene(), race_->framesPerStep));

    EXPECT_EQ(bare.collisionObjects(), expected.standalone + expected.cars);
    EXPECT_EQ(bare.volumeCount(), expected.volumes);
    ASSERT_EQ(int(bare.cars().size()), expected.cars);
    for (std::size_t i = 0; i < bare.cars().size(); ++i) {
        const btRigidBody& body = bare.cars()[i]->body();
        EXPECT_EQ(bare.cars()[i]->shape().getNumChildShapes(), expected.solidsPerCar[i]) << "car " << i;
        EXPECT_FLOAT_EQ(1.0f / float(body.getInvMass()), expected.massPerCar[i]) << "car " << i;
    }
}

TEST_F(RaceYardstickTest, CpuCarsDriveTheTrackAtRaceSpeedAndTheIdleCarStays) {
    ASSERT_TRUE(race_) << "the shipped game did not start on Track_Harbour";
    const RaceSnapshot snapshot = RaceSnapshot::of(scene(), race_->framesPerStep);
    BareRaceWorld bare(snapshot);
    constexpr int kSteps = 500;  // ten seconds
    for (int i = 0; i < kSteps; ++i)
        bare.step();
    for (std::size_t i = 0; i < bare.cars().size(); ++i) {
        const BareCar& car = *bare.cars()[i];
        const float speed = car.distanceDriven() / (kSteps * 0.02f);
        if (!snapshot.cars[i].lookAhead) {
            EXPECT_LT(car.body().getLinearVelocity().length(), 0.2f) << "car " << i;
            continue;
        }
        EXPECT_GT(speed, 0.6f * snapshot.cars[i].speedLimit) << "car " << i;
        EXPECT_EQ(car.respawns(), 0) << "car " << i;
        // Still on the road: its wheels' rays reach the ground.
        EXPECT_GT(car.body().getCenterOfMassPosition().y(), -1.0f) << "car " << i;
    }
    EXPECT_GT(bare.volumeContacts(), 0);
}

}  // namespace
