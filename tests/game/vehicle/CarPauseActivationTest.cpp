// Pausing a car, the respawn request gate, and hiding it and bringing it back once its place is free.
#include <gtest/gtest.h>

#include "game/vehicle/CarRig.hpp"
#include "input/InputBindings.hpp"
#include "platform/engine/Log.hpp"

namespace {

using skid::KeyId;
using skid::Vec3;
using skid::test::CarRig;

// The default key bindings go into the rig's store before a car starts, so that the held keys
// drive it.
class CarPauseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InputBindings::write(rig.store(), InputBindings::builtInDefaults());
        rig.addGround();
    }
    // Half a second lets the car settle on its springs before the throttle. The key is still down
    // on return, so a car that ignored its pause would keep driving.
    CarController& drivingCar() {
        CarController& car = rig.addCar("Car", {0, 0.1f, 0});
        rig.start();
        rig.runSeconds(0.5);
        rig.hold(KeyId::UpArrow);
        rig.runSeconds(1.5);
        return car;
    }
    CarRig rig;
};

TEST_F(CarPauseTest, PauseFreezesTheCarAndResumeGivesItsVelocityBack) {
    CarController& car = drivingCar();
    const Vec3 velocity = car.rb->velocity();
    ASSERT_GT(velocity.magnitude(), 2.0f);

    // Pause is a toggle: this call freezes the car and the next one releases it.
    car.Pause();
    EXPECT_TRUE(car.b_Pause);
    EXPECT_TRUE(car.rb->isKinematic);
    // The velocity is kept here while the body is kinematic, and resuming hands it back to the
    // body.
    EXPECT_EQ(car.tmpVelocity, velocity);
    EXPECT_TRUE(car.audio_->isPaused());
    const Vec3 frozen = car.transform().position();
    rig.runSeconds(1);  // the throttle is still held
    EXPECT_EQ(car.transform().position(), frozen);

    car.Pause();
    EXPECT_FALSE(car.b_Pause);
    EXPECT_FALSE(car.rb->isKinematic);
    EXPECT_FALSE(car.audio_->isPaused());
    // Compared exactly, which works because no frame has run since the resume.
    EXPECT_EQ(car.rb->velocity(), velocity);
    rig.runSeconds(0.5);
    // At more than 2 per second, half a second covers more than 1.
    EXPECT_GT((car.transform().position() - frozen).magnitude(), 1.0f);
}

TEST_F(CarPauseTest, ResumeDuringARespawnLeavesTheBodyKinematic) {
    CarController& car = drivingCar();
    car.Pause();
    // Only the flag is set, with no respawn timeline behind it. Resuming must leave the body to
    // the respawn, which makes it dynamic when the car returns; otherwise a hidden car would start
    // to fall.
    car.b_CarIsRespawning = true;
    car.Pause();
    EXPECT_FALSE(car.b_Pause);
    EXPECT_TRUE(car.rb->isKinematic);
}

TEST_F(CarPauseTest, SlowGripRisesEvenWhilePaused) {
    CarController& car = rig.addCar("Car", {0, 0.1f, 0});
    rig.start();
    rig.runSeconds(0.5);
    car.Pause();
    car.CoeffZ = 1.5f;
    rig.runFrames(3);  // 0.04 s at least: two fixed steps
    // The grip climbs by 40 a second, so two steps of 0.02 s take it from 1.5 to at least 3.1. The
    // last term is slack for float rounding.
    EXPECT_GE(car.CoeffZ, 1.5f + 40 * 0.04f - 1e-4f);
}

TEST(CarRespawnRequestTest, OnlyAHumanCarInTheRaceMayAskForARespawn) {
    struct Case {
        const char* name;
        bool countdown, finished, respawning, cpu, logged;
    };
    // Each later row changes one flag of the first, so a failure points to a single condition of
    // the gate.
    const Case cases[] = {
        {"racing human", false, false, false, false, true},
        {"countdown", true, false, false, false, false},
        {"finished", false, true, false, false, false},
        {"already respawning", false, false, true, false, false},
        {"cpu", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarRig rig;
        InputBindings::write(rig.store(), InputBindings::builtInDefaults());
        rig.addGround();
        CarController& car = rig.addCar("Car", {0, 0.1f, 0});
        rig.start();
        rig.runFrames(1);
        // Set after the start and a first frame, so the car's own start-up cannot overwrite the
        // flags.
        car.b_CountdownActivate = c.countdown;
        car.raceIsFinished = c.finished;
        car.b_CarIsRespawning = c.respawning;
        car.b_AutoAcceleration = c.cpu;
        skid::Log::Capture log;
        rig.hold(KeyId::H);
        rig.runFrames(2);
        EXPECT_EQ(log.contains("Respawn"), c.logged);
    }
}

// Two cars stand in line, 1.2 apart. Their body boxes are 1 long, which leaves a gap of 0.2, yet
// the place counts as taken: the check reaches further than the body itself.
class CarActivationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.addGround();
        hidden = &rig.addCar("Hidden", {0, 0.1f, 0});
        other = &rig.addCar("Other", {0, 0.1f, 1.2f}, 0, 2);
        rig.start();
        rig.runSeconds(0.5);
    }
    // The visual group stands for the whole car, whose root object stays in place while it is
    // hidden.
    bool shown() const { return hidden->Grp_BodyPlusBlobShadow->activeSelf(); }
    CarRig rig;
    CarController* hidden = nullptr;
    CarController* other = nullptr;
};

TEST_F(CarActivationTest, DeactivateHidesTheCarAndTurnsItsPartsOff) {
    hidden->DeactivateCar();
    EXPECT_TRUE(hidden->rb->isKinematic);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(hidden->BodyCollider->activeSelf());
    EXPECT_FALSE(hidden->Capsule_Front->activeSelf());
    EXPECT_FALSE(hidden->Capsule_Rear->activeSelf());
    // For the roof box the collider is switched off, not its object, unlike the parts above. A
    // check of activeSelf would miss it.
    EXPECT_FALSE(hidden->ColliderCarOnBack->enabled());
    for (auto& wheel : hidden->RayCastWheels)
        EXPECT_FALSE(wheel->activeSelf());
}

TEST_F(CarActivationTest, TheCarReappearsOnlyOnceNoOtherCarStandsOnItsPlace) {
    hidden->DeactivateCar();
    hidden->ActivateCar();
    // The check keeps repeating for as long as the place is taken; it does not give up and show
    // the car.
    rig.runSeconds(1);
    EXPECT_FALSE(shown()) << "the other car still overlaps";
    EXPECT_TRUE(hidden->rb->isKinematic);

    other->object().transform().setPosition({5, 0.1f, 0});
    rig.runFrames(3);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(hidden->rb->isKinematic);
    EXPECT_TRUE(hidden->BodyCollider->activeSelf());
    EXPECT_TRUE(hidden->ColliderCarOnBack->enabled());
    for (auto& wheel : hidden->RayCastWheels)
        EXPECT_TRUE(wheel->activeSelf());
    // The waiting sequence ends with the car's return and does not go on checking.
    EXPECT_EQ(hidden->runningSequences("I_ActivateCar"), 0);
}

TEST_F(CarActivationTest, WhilePausedTheCheckWaits) {
    // The place is cleared first, so the pause alone can hold the car back.
    other->object().transform().setPosition({5, 0.1f, 0});
    rig.runFrames(3);
    hidden->DeactivateCar();
    hidden->Pause();
    hidden->ActivateCar();
    rig.runSeconds(0.5);
    EXPECT_FALSE(shown());
    hidden->Pause();
    rig.runFrames(2);
    EXPECT_TRUE(shown());
}

TEST_F(CarActivationTest, AFreePlaceShowsTheCarAfterOneFrame) {
    other->object().transform().setPosition({5, 0.1f, 0});
    rig.runFrames(3);  // a fixed step carries the teleport into the physics world
    hidden->DeactivateCar();
    hidden->ActivateCar();
    // ActivateCar starts a sequence that makes the car visible a frame later at the earliest, so a
    // caller cannot count on a visible car when the call returns.
    EXPECT_FALSE(shown()) << "never inside the call";
    rig.runFrames(1);
    EXPECT_TRUE(shown());
}

}  // namespace
