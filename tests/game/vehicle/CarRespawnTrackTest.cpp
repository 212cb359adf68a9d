// The shipped car on the shipped track: lying on its roof on the road, or fallen below the world,
// it is put back on its wheels at a checkpoint of the road.
#include <gtest/gtest.h>

#include "game/ShippedGame.hpp"

#include <limits>
#include <memory>

#include "core/RaceResults.hpp"
#include "frontend/RaceChoices.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "vehicle/CarController.hpp"

namespace {

using skid::Quat;
using skid::SceneObject;
using skid::Vec3;

// Runs the full game without a window and keeps player 1's car as the only active one. A failed
// ASSERT in SetUp keeps the test body from running, so the tests can use scene and player without
// checking them.
class CarRespawnTrackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        skid::Log::setLevel(skid::LogLevel::Warning);
        game = makeShippedGame(scratch.path());
        ASSERT_TRUE(game);
        RaceChoices choices;
        choices.cars = {0, 1, 2, 3};
        choices.store(game->store());
        ASSERT_TRUE(game->loader().loadScene("Track_Harbour"));
        game->runFrame(0);
        scene = game->loader().activeScene();
        ASSERT_TRUE(scene);
        game->runHeadless(2);  // the race manager places the cars
        for (SceneObject* o : scene->findAllWithTag("Car")) {
            auto* car = o->getComponent<CarController>();
            // The car with player number 1 is kept. Any other object with the tag is switched off,
            // including one that has no CarController.
            if (car && car->playerNumber == 1)
                player = car;
            else
                o->setActive(false);  // keep the road clear
        }
        ASSERT_NE(player, nullptr);
        runSeconds(4);  // the countdown
    }
    void TearDown() override { skid::Log::setLevel(skid::LogLevel::Info); }

    // Counts in frames of 1/60 s and drops a fraction of a frame: 2.5 s gives 150 frames, 1.0 / 60
    // gives one.
    void runSeconds(double s) { game->runHeadless(static_cast<std::uint64_t>(s * 60)); }
    // Seconds until `done` holds, checked every frame, or a negative value after `maxSeconds`.
    template <class Done>
    double secondsUntil(Done done, double maxSeconds) {
        // The first check comes after one frame, so a success is above zero and cannot be mistaken
        // for the -1 of a timeout. Holding at frame 120 returns 2.0.
        for (int frame = 1; frame <= maxSeconds * 60; ++frame) {
            runSeconds(1.0 / 60);
            if (done())
                return frame / 60.0;
        }
        return -1;
    }
    void place(Vec3 position, Quat rotation) {
        player->transform().setPositionAndRotation(position, rotation);
        // Moving the transform leaves the body's motion as it was, so both velocities are cleared
        // and the car starts its test at rest.
        player->rb->setVelocity(Vec3::zero());
        player->rb->setAngularVelocity(Vec3::zero());
    }
    float distanceToNearestCheckpoint() const {
        // With no checkpoint in the scene the result stays infinite, which fails a less-than check
        // and does not pass it by accident.
        float nearest = std::numeric_limits<float>::infinity();
        for (SceneObject* c : scene->findAllWithTag("Checkpoint"))
            nearest =
                std::min(nearest, skid::distance(c->transform().position(), player->transform().position()));
        return nearest;
    }
    // Waits for the respawn to put the car back and for it to settle on its wheels.
    void expectBackOnTheRoad() {
        // Four seconds leave room for the human car's three-second guard. If this ASSERT fails it
        // leaves only this helper, and the calling test goes on.
        ASSERT_GE(secondsUntil([&] { return !player->b_CarIsRespawning; }, 4), 0);
        runSeconds(1);
        EXPECT_GT(player->transform().up().y, 0.99f);
        EXPECT_EQ(player->NumberOfWheelThatTouchGround, 4);
        EXPECT_LT(distanceToNearestCheckpoint(), 0.3f);
    }

    // Declared before the game and therefore destroyed after it, so the directory outlasts the
    // game that uses it. The scene and player pointers belong to the game and are not freed here.
    skid::test::ScratchDirectory scratch;
    std::unique_ptr<skid::GameApp> game;
    skid::Scene* scene = nullptr;
    CarController* player = nullptr;
};

TEST_F(CarRespawnTrackTest, ACarOnItsRoofOnTheRoadIsPutBackAfterTwoSeconds) {
    const SceneObject& checkpoint = *scene->findAllWithTag("Checkpoint")[5];
    // The half turn stands on the right of the product, so the car rolls about its own length and
    // keeps the checkpoint's heading.
    place(checkpoint.transform().position() + Vec3{0, 0.3f, 0},
          checkpoint.transform().rotation() * Quat::euler(0, 0, 180));
    const double onBack = secondsUntil([&] { return player->b_CarIsRespawning; }, 3.5);
    // The window around two seconds leaves out the three-second stuck timer, which the 3.5 s limit
    // would still let show itself as a late respawn.
    EXPECT_GT(onBack, 1.9);
    EXPECT_LT(onBack, 2.5) << "the roof detector, not the three-second stuck timer";
    EXPECT_NE(scene->find("RespawnCloud(Clone)"), nullptr) << "the car vanishes in its cloud";
    expectBackOnTheRoad();
    const std::vector<CarResult> results = RaceResults::collect(*scene);
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results[0].respawns, 1) << "the race's results count it";
}

TEST_F(CarRespawnTrackTest, ACarBelowTheWorldFallsIntoTheRespawnVolume) {
    const Vec3 start = player->transform().position();
    // Five units below its start the car is under the road with nothing to hold it, so it falls
    // until the volume catches it.
    place(start - Vec3{0, 5, 0}, player->transform().rotation());
    ASSERT_GE(secondsUntil([&] { return player->b_CarIsRespawning; }, 3), 0);
    expectBackOnTheRoad();
}

}  // namespace
