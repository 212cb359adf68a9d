// The roof detector that respawns a car left on its back, and the impact sound of a car's contacts.
#include <gtest/gtest.h>

#include <optional>

#include "game/vehicle/RespawnRig.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "vehicle/CheckCarOnHisBack.hpp"

namespace {

using skid::Quat;
using skid::SceneObject;
using skid::Vec3;
using skid::test::CarRig;
using skid::test::kFewFrames;
using skid::test::RespawnRig;

// The detector has to sit on the object that carries the roof's trigger box, since that box's
// overlaps are what it reacts to.
CheckCarOnHisBack& addRoofDetector(CarController& car) {
    auto& detector = car.ColliderCarOnBack->object().addComponent<CheckCarOnHisBack>();
    detector.carController = &car;
    return detector;
}

// addBox makes a solid collider, which would push the car away. As a trigger the volume lets the
// car stand inside it and still reports the overlap.
SceneObject& addVolume(CarRig& rig, const char* name, Vec3 centre, Vec3 size, const char* tag) {
    SceneObject& volume = rig.addBox(name, centre, size, tag);
    volume.getComponent<skid::BoxCollider>()->isTrigger = true;
    return volume;
}

TEST(CarOnBackTest, ACarLeftOnItsRoofIsRespawnedUprightAfterTwoSeconds) {
    RespawnRig r;
    r.rig.addBox("Floor", {0, -0.5f, 0}, {40, 1, 40});  // solid, so the roof box sinks into it
    r.addCheckpoint("Checkpoint", {5, 0, 5});
    r.target->transform().setPosition({5, 0, 5});
    CarController& car = r.addCar("Car", {0, 0.3f, 0});
    // addCar takes a yaw only, so the roll is set afterwards. Upside down at height 0.3, the roof
    // box centred 0.3 above the car's origin lies at height 0 and overlaps the floor at once. The
    // body's top, at 0.24, ends up 0.06 above the floor and stops the car after that short drop.
    car.object().transform().setPositionAndRotation({0, 0.3f, 0}, Quat::euler(0, 0, 180));
    CheckCarOnHisBack& detector = addRoofDetector(car);
    r.rig.start();

    const double onBack = r.runUntil([&] { return car.b_CarIsRespawning; }, 3);
    EXPECT_NEAR(onBack, 2.0, kFewFrames) << "the roof, not the three-second stuck timer";
    // Two frames last 0.033 s and so hold at least one fixed step of 0.02 s, in which the physics
    // can notice that the roof box is gone.
    r.rig.runFrames(2);
    EXPECT_EQ(detector.runningSequences("CarOnBackTimer"), 0) << "the hidden roof box left the floor";
    ASSERT_GE(r.runUntil([&] { return RespawnRig::shown(car); }, 2.5), 0);
    // The guard flag drops one second after the car returns. A roof timer started on the return
    // would raise it again after two, so 2.5 s is late enough to see either mistake.
    r.rig.runSeconds(2.5);
    EXPECT_GT(car.transform().up().y, 0.99f);
    EXPECT_FALSE(car.b_CarIsRespawning) << "back on its wheels it is not respawned again";
}

TEST(CarOnBackTest, OnlyVolumesOtherThanTheRouteAndStartTriggersStartTheTimer) {
    struct Case {
        const char* name;
        const char* tag;
        bool paused;
        bool respawned;
    };
    const Case cases[] = {
        {"any other volume", "Untagged", false, true},
        {"a route trigger", "TriggerAI", false, false},
        {"the start line", "TriggerStart", false, false},
        {"a paused detector", "Untagged", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RespawnRig r;
        r.rig.addGround();
        r.addCheckpoint("Checkpoint", {5, 0, 5});
        CarController& car = r.addCar("Car", {0, 0.1f, 0});
        CheckCarOnHisBack& detector = addRoofDetector(car);
        // Only the detector is paused, not the car. Its timer still starts on the overlap but
        // makes no progress.
        detector.b_Pause = c.paused;
        // Around the whole upright car, so its roof stays inside while it settles.
        addVolume(r.rig, "Volume", {0, 0.5f, 0}, {2, 2, 3}, c.tag);
        r.rig.start();

        // The limit lies between the roof's two seconds and the three-second stuck timer, so a
        // respawn seen here can only come from the roof.
        const double took = r.runUntil([&] { return car.b_CarIsRespawning; }, 2.5);
        if (c.respawned) {
            EXPECT_NEAR(took, 2.0, kFewFrames);
        } else {
            EXPECT_LT(took, 0);
            // A route or start trigger starts no timer at all, while the paused detector keeps one
            // waiting.
            EXPECT_EQ(detector.runningSequences("CarOnBackTimer"), c.paused ? 1 : 0);
        }
    }
}

TEST(CarOnBackTest, LeavingAnyVolumeStopsEveryRunningTimer) {
    RespawnRig r;
    r.rig.addGround();
    CarController& car = r.addCar("Car", {0, 0.1f, 0});
    CheckCarOnHisBack& detector = addRoofDetector(car);
    SceneObject& first = addVolume(r.rig, "First", {0, 0.5f, 0}, {2, 2, 3}, "Untagged");
    addVolume(r.rig, "Second", {0, 0.5f, 0}, {2, 2, 3}, "Untagged");
    r.rig.start();
    // One second is short of the two the timers need, so both are still running, one for each
    // volume.
    r.rig.runSeconds(1);
    ASSERT_EQ(detector.runningSequences("CarOnBackTimer"), 2);

    first.getComponent<skid::BoxCollider>()->setEnabled(false);
    r.rig.runFrames(3);
    EXPECT_EQ(detector.runningSequences("CarOnBackTimer"), 0) << "the roof still touches the second";
    // The second volume's timer would have run out about one second into this wait, had it
    // survived.
    r.rig.runSeconds(2);
    EXPECT_FALSE(car.b_CarIsRespawning);
}

class CarImpactTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.addGround();
        car = &rig.addCar("Car", {0, 0.1f, 0});
        rig.start();
        rig.runSeconds(0.5);
    }
    // The rig gives this source no loop and no play on start, unlike the engine and skid sources.
    skid::AudioSource& sound() { return *car->obj_CarImpact_Sound; }
    CarRig rig;
    CarController* car = nullptr;
};

TEST_F(CarImpactTest, TheVolumeFollowsTheContactSpeedAndWhatWasHit) {
    struct Case {
        const char* name;
        const char* tag;
        float speed;
        std::optional<float> share;  // of impactVolumeMax; none: no sound at all
    };
    // The rows fit a tenth of the speed for a wall (4 gives 0.4) with silence from 5 upwards, and
    // a fifth for a car (2 gives 0.4), capped at the full volume, so 6 sounds like 5.
    const Case cases[] = {
        {"wall at 4", "Untagged", 4, 0.4f},
        {"wall at 5", "Untagged", 5, std::nullopt},
        {"wall at 6", "Untagged", 6, std::nullopt},
        {"car at 2", "Car", 2, 0.4f},
        {"car at 5", "Car", 5, 1.0f},
        {"car at 6", "Car", 6, 1.0f},
    };
    SceneObject& other = rig.scene().createObject("Other");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        other.setTag(c.tag);
        // A sound still playing from the row before would hide a missing start, and 0.77 is a
        // volume no row produces, so an untouched source can be told from a written one.
        sound().stop();
        sound().setVolume(0.77f);
        skid::Contact contact;
        contact.other = &other;
        contact.relativeSpeed = c.speed;
        car->onContact(contact);
        if (c.share) {
            EXPECT_NEAR(sound().volume(), *c.share * car->impactVolumeMax, 1e-6f);
            EXPECT_TRUE(sound().isPlaying());
        } else {
            EXPECT_EQ(sound().volume(), 0.77f);
            EXPECT_FALSE(sound().isPlaying());
        }
    }
}

TEST_F(CarImpactTest, ABoxThrownAtTheCarPlaysTheImpactOnceWithoutRestartingIt) {
    // The crate flies at the height of the body box, 0.16 above the car's origin. Its front face
    // starts at z 1.85 and the car's nose is at 0.5, so 1.35 at speed 3 takes 0.45 s, well within
    // the 0.8 s run.
    const float y = car->transform().position().y + 0.16f;
    SceneObject& box = rig.addBox("Crate", {0, y, 2}, {0.3f, 0.3f, 0.3f});
    auto& body = box.addComponent<skid::RigidBody>();
    body.useGravity = false;
    body.mass = 1;
    rig.runFrames(1);
    body.setVelocity({0, 0, -3});
    rig.runSeconds(0.8);
    ASSERT_TRUE(sound().isPlaying());
    // Speed 3 gives a share of 0.3. The tolerance of 0.05 allows the contact speed to be off by
    // 0.5.
    EXPECT_NEAR(sound().volume(), car->impactVolumeMax * 3 * 0.1f, car->impactVolumeMax * 0.5f * 0.1f);

    const double playedFor = sound().time();
    ASSERT_GT(playedFor, 0);
    skid::Contact again;
    again.other = &box;
    again.relativeSpeed = 1;
    car->onContact(again);
    // No frame runs between the two readings, so a restart would show as a time back at zero.
    EXPECT_GE(sound().time(), playedFor) << "a contact while it plays changes the volume only";
    EXPECT_NEAR(sound().volume(), car->impactVolumeMax * 0.1f, 1e-6f);
}

}  // namespace
