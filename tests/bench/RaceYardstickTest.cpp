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
#include "yardstick/PlatformRaceWorld.hpp"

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

// Ten seconds of racing: CPU cars keep near their speed limit without being put back on the road,
// the player's car with no input stays put.
void expectCarsDriveTheTrack(YardstickWorld& world, const RaceSnapshot& snapshot, const char* name) {
    constexpr int kSteps = 500;
    for (int i = 0; i < kSteps; ++i)
        world.step();
    for (std::size_t i = 0; i < snapshot.cars.size(); ++i) {
        const YardstickDriver& driver = world.drivers()[i];
        if (!snapshot.cars[i].lookAhead) {
            EXPECT_LT(world.car(i).velocity().magnitude(), 0.2f) << name << " car " << i;
            continue;
        }
        const float speed = driver.distanceDriven() / (kSteps * YardstickWorld::kFixedStep);
        EXPECT_GT(speed, 0.6f * snapshot.cars[i].speedLimit) << name << " car " << i;
        EXPECT_EQ(driver.respawns(), 0) << name << " car " << i;
    }
    // Every car casts at least its wheel rays and slope probe each step.
    EXPECT_GT(world.rays(), std::uint64_t(kSteps) * snapshot.cars.size() * 5) << name;
}

TEST_F(RaceYardstickTest, CpuCarsDriveTheTrackAtRaceSpeedOnBothWorlds) {
    ASSERT_TRUE(race_) << "the shipped game did not start on Track_Harbour";
    const RaceSnapshot snapshot = RaceSnapshot::of(scene(), race_->framesPerStep);
    BareRaceWorld bare(snapshot);
    expectCarsDriveTheTrack(bare, snapshot, "bare");
    EXPECT_GT(bare.volumeContacts(), 0) << "no car touched a volume";
    PlatformRaceWorld platform(snapshot);
    expectCarsDriveTheTrack(platform, snapshot, "platform");
}

}  // namespace
