// The car's fixed step: the phase order, the respawn request, the throttle, the slow grip and the
// stuck timer. The other phases live in CarSteering, CarSuspension and CarGroundForces.
#include <cmath>

#include "platform/devices/InputDevices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/physics/RigidBody.hpp"
#include "vehicle/CarController.hpp"

using skid::moveTowards;

// The phases share one StepFrame and depend on their order: the throttle sets the input that the
// ground forces use, and the wheel phase supplies the body-axis velocity for the phases after it.
void CarController::onPhysicsStep() {
    if (!rb) {
        if (!warnedNoBody_) {
            skid::Log::error("Zorvel : the car '" + object().name() + "' has no RigidBody; it cannot drive");
            warnedNoBody_ = true;
        }
        return;
    }
    StepFrame s;
    s.dt = context().time.deltaTime();
    s.velocity = rb->velocity();
    s.speed = s.velocity.magnitude();
    s.limit = speedLimit();

    if (!b_Pause) {
        stepRespawnRequest();
        // Speed is still the value from an earlier step here, since stepGroundForces updates it
        // later.
        if (playerNumber != 1 && Speed > 1)
            ShootUpdate();
        stepThrottle(s);
        stepSteeringInput(s);
        stepBodyRoll(s);
        stepWheels(s);
        stepLanding(s);
        stepGroundForces(s);
        stepSteeringDirection(s);
        stepCentreOfMass(s);
        stepTurning(s);
    }
    // Runs after the ground forces, which pull CoeffZ back towards its normal range, so the slow
    // grip has the last word. It also runs while paused.
    stepSlowGrip(s);
    if (!b_Pause && !raceIsFinished && !b_CountdownActivate)
        stepStuckTimer(s);
}

skid::PhysicsWorld& CarController::physics() const {
    return scene().system<skid::PhysicsWorld>();
}

// Without input devices or with an unbound key this reads as not held, so callers need no checks
// of their own.
bool CarController::keyHeld(skid::KeyId key) const {
    const skid::InputDevices* input = context().input;
    return input && key != skid::KeyId::None && input->keyHeld(key);
}

float CarController::axisRaw(const std::string& name) const {
    const skid::InputDevices* input = context().input;
    return input && !name.empty() ? input->axisRaw(name) : 0.0f;
}

bool CarController::buttonHeld(const std::string& name) const {
    const skid::InputDevices* input = context().input;
    return input && !name.empty() && input->buttonHeld(name);
}

void CarController::stepRespawnRequest() {
    const bool asked = keyHeld(key_Respawn) || b_RespawnMobile || (playerNumber <= 2 && buttonHeld(Respawn));
    // The touch request is cleared only when it is granted, so one made during the countdown stays
    // pending until the race runs.
    if (asked && !raceIsFinished && !b_CountdownActivate && !b_CarIsRespawning && !b_AutoAcceleration) {
        b_RespawnMobile = false;
        skid::Log::debug("Respawn");
        RespawnTheCar();
    }
}

void CarController::stepThrottle(StepFrame& s) {
    const bool human = !b_AutoAcceleration;
    bool throttle = false, brake = false;
    // Different names mean separate throttle and brake axes; equal names mean one shared axis,
    // where below -0.5 is throttle and above 0.5 is brake. Throttle wins when both are held.
    if (Input_Accelerator != Input_Break) {
        throttle = b_btn_Acce || (human && axisRaw(Input_Accelerator) == 1.0f) || (human && keyHeld(key_Up));
        brake =
            !throttle && (b_btn_Break || (human && axisRaw(Input_Break) > 0) || (human && keyHeld(key_Down)));
        if (throttle)
            b_CarMoveForward = true;
        else if (brake)
            b_CarMoveForward = false;
    } else {
        const float shared = human ? axisRaw(Input_Accelerator) : 0.0f;
        throttle = b_btn_Acce || shared < -0.5f || (human && keyHeld(key_Up));
        brake = !throttle && (b_btn_Break || shared > 0.5f || (human && keyHeld(key_Down)));
    }
    // Full throttle builds from rest in 0.125 s and full reverse in 0.25 s; a release fades out at
    // the slower rate.
    if (throttle)
        Input_Acceleration = moveTowards(Input_Acceleration, 1, 8 * s.dt);
    else if (brake)
        Input_Acceleration = moveTowards(Input_Acceleration, -1, 4 * s.dt);
    else
        Input_Acceleration = moveTowards(Input_Acceleration, 0, 4 * s.dt);
    b_CarAccelerate = throttle || brake;
}

void CarController::stepSlowGrip(StepFrame& s) {
    // Raises the sideways damping of a car that is nearly still with no pedal held, so it resists
    // sliding. On the ground without steering the net gain is 40 - 10 = 30 per second, so 1.5
    // reaches 10 in about 0.28 s.
    if (!b_CarAccelerate && s.speed < 0.5f)
        CoeffZ = moveTowards(CoeffZ, CoeffZWhenCarIsSlow, 40 * s.dt);
}

void CarController::stepStuckTimer(StepFrame& s) {
    // A CPU car counts as stuck wherever it stands still, a human one only with no wheel on the
    // ground.
    const bool candidate = b_AutoAcceleration || NumberOfWheelThatTouchGround == 0;
    if (s.speed < 0.1f && candidate && timerBeforeRespawn < 3) {
        timerBeforeRespawn = moveTowards(timerBeforeRespawn, 3, s.dt);
        // Three unbroken seconds are needed, as one faster step resets the timer. After firing,
        // the timer stands at 3, fails the check above on the next step and starts over from 0.
        if (timerBeforeRespawn == 3)
            RespawnTheCar();
    } else {
        timerBeforeRespawn = 0;
    }
}
