// The respawn: the timeline from the request to the car's return, the checkpoint it picks, the
// wait for a free spot, pausing, a track without checkpoints, the respawn volume under the world
// and the CPU driver's sequences.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/vehicle/RespawnRig.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace {

using skid::distance;
using skid::KeyId;
using skid::Quat;
using skid::SceneObject;
using skid::Vec3;
using skid::test::kFewFrames;
using skid::test::RespawnRig;
using skid::test::sameRotation;

// Ground, a route target just before the near checkpoint, and a far checkpoint to be passed over.
SceneObject& buildTrack(RespawnRig& r) {
    r.rig.addGround();
    // The target is about 1.4 from the near checkpoint and about 77 from the far one.
    r.target->transform().setPosition({9, 0, 19});
    // The roll of 4 degrees beside the yaw shows whether the car takes over the checkpoint's full
    // rotation or just its heading.
    SceneObject& near = r.addCheckpoint("Checkpoint_Near", {10, 0, 20}, Quat::euler(0, 90, 4));
    r.addCheckpoint("Checkpoint_Far", {-40, 0, -40});
    return near;
}

// A respawned car is put half a unit above its checkpoint, so that it drops onto its wheels and
// does not start inside the road.
Vec3 above(const SceneObject& checkpoint) {
    return checkpoint.transform().position() + Vec3{0, 0.5f, 0};
}

TEST(CarRespawnTest, TheCarVanishesGlidesToTheCheckpointAndComesBack) {
    struct Case {
        const char* name;
        bool cpu;
        double guardSeconds;  // from the request until the car may ask again
    };
    // Both cars return after two seconds. The human car's guard lasts one second longer, while the
    // CPU car's ends with its return.
    const Case cases[] = {{"human car, respawn key", false, 3}, {"cpu car", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RespawnRig r;
        SceneObject& near = buildTrack(r);
        CarController& car = r.addCar("Car", {0, 0.1f, 0}, c.cpu);
        r.rig.start();
        r.rig.runSeconds(0.5);
        // The respawn key is ignored for a CPU car, so the call is made directly.
        if (c.cpu) {
            car.RespawnTheCar();
        } else {
            r.rig.hold(KeyId::H);
            ASSERT_GE(r.runUntil([&] { return car.b_CarIsRespawning; }, 0.1), 0);
            // Released so that a key still held cannot ask for another respawn once the guard
            // ends.
            r.rig.hold(KeyId::H, false);
        }
        const double requested = r.now();
        // Read after the request, but still the place where the car vanished: the body is
        // kinematic and the glide has not begun.
        const Vec3 from = car.transform().position();
        SceneObject* cloud = r.rig.scene().find("RespawnCloud(Clone)");
        ASSERT_NE(cloud, nullptr);
        EXPECT_LT(distance(cloud->transform().position(), from), 1e-4f);
        EXPECT_FALSE(RespawnRig::shown(car));
        EXPECT_TRUE(car.rb->isKinematic);

        // The timeline holds for one second, glides for one and then shows the car. The check at
        // 0.9 s falls in the hold, the one at 1.25 s a quarter of the way into the glide.
        r.rig.runSeconds(0.9);
        EXPECT_LT(distance(car.transform().position(), from), 1e-4f) << "the first second only holds";
        r.rig.runSeconds(0.35);
        EXPECT_GT(distance(car.transform().position(), from), 1.0f);
        EXPECT_GT(distance(car.transform().position(), above(near)), 1.0f)
            << "early in the glide, between the two";

        car.RespawnTheCar();  // ignored: it would start the timeline again
        EXPECT_EQ(car.runningSequences("RepawnInitialization"), 1);
        EXPECT_EQ(car.respawnCount, 1);

        ASSERT_GE(r.runUntil([&] { return RespawnRig::shown(car); }, 1), 0);
        EXPECT_NEAR(r.now() - requested, 2.0, kFewFrames);
        // Taken in the frame the car appears, before gravity has moved it from its spot.
        EXPECT_LT(distance(car.transform().position(), above(near)), 1e-5f);
        EXPECT_TRUE(sameRotation(car.transform().rotation(), near.transform().rotation()));
        EXPECT_FALSE(car.rb->isKinematic);
        EXPECT_EQ(r.rig.scene().find("RespawnCloud(Clone)"), nullptr) << "the cloud goes when the car comes";

        // For the CPU car the flag is already down here, so this wait adds a frame at most; for
        // the human car it adds the third second.
        r.runUntil([&] { return !car.b_CarIsRespawning; }, 2);
        EXPECT_NEAR(r.now() - requested, c.guardSeconds, kFewFrames);
        r.rig.runSeconds(0.5);
        EXPECT_LT(distance(car.transform().position(), near.transform().position()), 0.3f)
            << "it drops onto its wheels at the checkpoint";
    }
}

TEST(CarRespawnTest, ThePickedCheckpointIsTheOneNearestTheRouteTarget) {
    struct Case {
        const char* name;
        std::vector<Vec3> checkpoints;
        std::optional<Vec3> target;  // none: the car has no route target
        Vec3 car;
        int expected;  // index into checkpoints, -1 for none
    };
    // In the first row the target (1, 0, 9) is 1.4 from the second checkpoint and 12.7 from the
    // first, although the car stands right beside the first. In the tie both candidates are 5 from
    // the target, and the car stands beside the third, which must not win.
    const Case cases[] = {
        {"nearest the target, not the car",
         {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}},
         Vec3{1, 0, 9},
         {10, 0, 1},
         1},
        {"a tie goes to the first found", {{3, 0, 4}, {-4, 0, 3}, {20, 0, 0}}, Vec3{0, 0, 0}, {20, 0, 1}, 0},
        {"no route target: nearest the car", {{10, 0, 0}, {0, 0, 10}}, std::nullopt, {1, 0, 9}, 1},
        {"no checkpoint", {}, Vec3{0, 0, 0}, {0, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RespawnRig r;
        std::vector<SceneObject*> made;
        for (std::size_t i = 0; i < c.checkpoints.size(); ++i)
            made.push_back(&r.addCheckpoint("Checkpoint_" + std::to_string(i), c.checkpoints[i]));
        // The rig is never started: the search needs the scene's objects and no running frame.
        CarController& car = r.addCar("Car", c.car);
        if (c.target)
            r.target->transform().setPosition(*c.target);
        else
            car.carPathFollow = nullptr;
        // The list was filled in the order of the row's checkpoints, so an index finds its object;
        // -1 asks for a null result.
        SceneObject* expected = c.expected < 0 ? nullptr : made[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(car.FindClosestCheckpoint(), expected);
    }
}

TEST(CarRespawnTest, AnOccupiedSpotKeepsTheCarHiddenButTheHumanGuardEndsOnTime) {
    RespawnRig r;
    SceneObject& near = buildTrack(r);
    CarController& car = r.addCar("Car", {0, 0.1f, 0});
    // Parked on the near checkpoint itself, right below the spot where the hidden car will wait.
    CarController& parked = r.addCar("Parked", near.transform().position() + Vec3{0, 0.1f, 0}, false, 2);
    r.rig.start();
    r.rig.runSeconds(0.5);
    car.RespawnTheCar();
    const double requested = r.now();

    // The guard runs on time alone and drops while the car is still hidden. A lowered
    // b_CarIsRespawning therefore does not mean that the car is back on the track.
    r.runUntil([&] { return !car.b_CarIsRespawning; }, 4);
    EXPECT_NEAR(r.now() - requested, 3.0, kFewFrames);
    r.rig.runSeconds(0.5);
    EXPECT_FALSE(RespawnRig::shown(car));
    EXPECT_TRUE(car.rb->isKinematic);
    EXPECT_LT(distance(car.transform().position(), above(near)), 1e-5f) << "it waits on its spot";

    parked.object().transform().setPosition({0, 0.1f, -10});
    // The wait has no time limit, so the car returns soon after the spot is free, here about 3.5 s
    // after the request.
    EXPECT_GE(r.runUntil([&] { return RespawnRig::shown(car); }, 0.1), 0);
    EXPECT_FALSE(car.rb->isKinematic);
}

TEST(CarRespawnTest, PauseStopsTheTimelineAndTheGlide) {
    RespawnRig r;
    SceneObject& near = buildTrack(r);
    CarController& car = r.addCar("Car", {0, 0.1f, 0});
    r.rig.start();
    r.rig.runSeconds(0.5);
    car.RespawnTheCar();
    const double requested = r.now();

    // At 1.3 s the car is 0.3 s into its glide, so the pause has to stop both the clock and a
    // movement under way.
    r.rig.runSeconds(1.3);
    car.Pause();
    const Vec3 pausedAt = car.transform().position();
    r.rig.runSeconds(1);
    EXPECT_EQ(car.transform().position(), pausedAt);
    car.Pause();

    ASSERT_GE(r.runUntil([&] { return RespawnRig::shown(car); }, 2), 0);
    // The total is 1.3 s before the pause, 1 s paused and the 0.7 s left of the two.
    EXPECT_NEAR(r.now() - requested, 3.0, kFewFrames) << "the paused second is not part of the two";
    EXPECT_LT(distance(car.transform().position(), above(near)), 1e-5f);
}

TEST(CarRespawnTest, WithoutCheckpointsTheCarComesBackWhereItVanished) {
    RespawnRig r;
    r.rig.addGround();
    CarController& car = r.addCar("Car", {3, 0.1f, 4});
    r.rig.start();
    r.rig.runSeconds(0.5);
    const Vec3 from = car.transform().position();
    const Quat heading = car.transform().rotation();
    skid::Log::Capture log;
    car.RespawnTheCar();

    ASSERT_GE(r.runUntil([&] { return RespawnRig::shown(car); }, 3), 0);
    // With no checkpoint to go to, the car keeps its own place and rotation, without the half-unit
    // lift.
    EXPECT_LT(distance(car.transform().position(), from), 1e-5f);
    EXPECT_TRUE(sameRotation(car.transform().rotation(), heading));
    EXPECT_FALSE(car.rb->isKinematic);
    EXPECT_TRUE(log.contains("Zorvel : no object tagged \"Checkpoint\""));
    r.runUntil([&] { return !car.b_CarIsRespawning; }, 2);
    EXPECT_FALSE(car.b_CarIsRespawning) << "the car can be respawned again";
}

TEST(CarRespawnTest, ACarFallingOffTheWorldIsPutBackByTheVolumeBelow) {
    RespawnRig r;
    SceneObject& near = buildTrack(r);
    // The volume spans heights -10 to -6 and reaches 400 to each side, so it lies under the car at
    // x 300, while the ground ends at 200.
    SceneObject& zone = r.rig.addBox("RespawnZone", {0, -8, 0}, {800, 4, 800}, "RespawnZone");
    zone.getComponent<skid::BoxCollider>()->isTrigger = true;
    CarController& car = r.addCar("Car", {300, 2, 0});  // beyond the ground's edge
    r.rig.start();

    ASSERT_GE(r.runUntil([&] { return car.b_CarIsRespawning; }, 3), 0);
    EXPECT_LT(car.transform().position().y, -5.0f) << "respawned where the volume caught it";
    ASSERT_GE(r.runUntil([&] { return RespawnRig::shown(car); }, 2.5), 0);
    // The guard ends one second after the return, so 1.5 s covers that and the drop onto the
    // wheels.
    r.rig.runSeconds(1.5);
    EXPECT_FALSE(car.b_CarIsRespawning);
    EXPECT_LT(distance(car.transform().position(), near.transform().position()), 0.3f);
}

// A driver sequence that would go on forever.
skid::TimedSequence endless() {
    // It yields once a frame and has no end of its own, so it disappears only when its owner stops
    // it.
    for (;;)
        co_await skid::nextFrame();
}

// A CPU car at rest on the track, two frames into the race.
CarController& startCpuCar(RespawnRig& r) {
    buildTrack(r);
    CarController& car = r.addCar("Cpu", {0, 0.1f, 0}, true);
    r.rig.start();
    r.rig.runFrames(2);
    return car;
}

TEST(CarRespawnTest, ACpuCarsRespawnStopsEveryDriverSequence) {
    RespawnRig r;
    CarController& car = startCpuCar(r);
    ASSERT_TRUE(car.b_AutoAcceleration);
    // Started under the driver's own sequence names. They cannot finish by themselves, so a count
    // of zero later means that they were stopped.
    for (const char* name : {"WaitBeforeGoBackward", "WaitAfterContact",
                             "Take_Decision_Because_Car_Touch_Other_Car_On_His_Right"})
        car.carAI->startSequence(endless(), name);
    // The driver may have a sequence of its own going (a car at rest starts its stuck check).
    ASSERT_GE(car.carAI->runningSequences(), 3);
    car.RespawnTheCar();
    // Read without a frame in between: the sequences are stopped inside the call itself.
    EXPECT_EQ(car.carAI->runningSequences(), 0);
}

TEST(CarRespawnTest, ACpuCarsRespawnLeavesItsDriverFreeToDriveOn) {
    RespawnRig r;
    CarController& car = startCpuCar(r);
    CarAI& driver = *car.carAI;
    // Set as a stuck sequence and a bump reaction cut short would leave them.
    driver.b_endBackward = true;
    driver.CarMoveForward = false;
    driver.b_contactWithOtherCar = true;
    // The sequences that would have put these flags back are stopped by the respawn, so it has to
    // reset them itself. Otherwise the driver would return still reversing or still reacting to
    // the bump.
    car.RespawnTheCar();
    EXPECT_FALSE(driver.b_endBackward);
    EXPECT_TRUE(driver.CarMoveForward);
    EXPECT_FALSE(driver.b_contactWithOtherCar);
}

}  // namespace
