// Steering phases of the car's fixed step: the steering input, the fake body roll, the steering sign
// when rolling backward, and the turn itself with the speed cap.
#include <algorithm>
#include <cmath>

#include "ai/CarAI.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/math/Quat.hpp"
#include "platform/physics/RigidBody.hpp"
#include "vehicle/CarController.hpp"

using skid::moveTowards;

// Eases btn_Rotation between -1 (left) and 1 (right) and records the held side in turnDirection. A
// car with b_AutoAcceleration set reads just the two button flags.
void CarController::stepSteeringInput(StepFrame& s) {
    bool left = false, right = false;
    const bool human = !b_AutoAcceleration;
    if (human) {
        const bool shared = Input_Left == Input_Right;
        const float axisLeft = axisRaw(Input_Left);
        const float axisRight = shared ? axisLeft : axisRaw(Input_Right);
        // When both sides name the same axis, left is its negative end, so -0.5 steers left; with
        // separate axes each side reads positive on its own.
        const bool stickLeft = shared ? axisLeft <= -0.4f : axisLeft >= 0.4f;
        const bool stickRight = axisRight >= 0.4f;
        // A held turn blocks the other direction until one release step has passed.
        left = turnDirection != 1 && (b_btn_Left || stickLeft || keyHeld(key_Left));
        // While turnDirection is 1 and only left is held, both flags normally come out false, the
        // release branch sets turnDirection to 0, and left is accepted on the next step.
        right = turnDirection != -1 && (b_btn_Right || stickRight || keyHeld(key_Right));
        if (!left && !right) {
            const bool touch = b_btn_Left || b_btn_Right;
            const bool stick = shared ? axisLeft != 0 : (axisLeft != 0 || axisRight != 0);
            const bool key = keyHeld(key_Left) || keyHeld(key_Right);
            if (touch && stick && key)
                return;
        }
    } else {
        left = b_btn_Left;
        right = b_btn_Right;
    }

    const float buildUp = (CarRotationSpeed + offsetRotationForMobile) * s.dt;
    if (left || right) {
        const float sign = left ? -1.0f : 1.0f;
        ReachMaxRotation = moveTowards(ReachMaxRotation, 1, buildUp);
        // The longer a side is held, the further ReachMaxRotation climbs towards 1, and the curve
        // turns that into the speed at which btn_Rotation moves.
        btn_Rotation = moveTowards(btn_Rotation, sign, 6 * curveRotation.evaluate(ReachMaxRotation) * s.dt);
        turnDirection = left ? -1 : 1;
    } else {
        btn_Rotation = moveTowards(btn_Rotation, 0, 5 * s.dt);
        ReachMaxRotation = moveTowards(ReachMaxRotation, 0, 5 * s.dt);
        turnDirection = 0;
    }
}

void CarController::stepBodyRoll(StepFrame& s) {
    const bool human = !b_AutoAcceleration;
    float target = 0;
    if (s.speed > 0.2f && turnDirection != 0) {
        float roll = BodyRotationValue;
        // A self-driving car leans only while its AI's angle is beyond 10 either way, and then by
        // 2 more than a human's car.
        if (!human)
            roll = carAI && std::fabs(carAI->angle) > 10 ? BodyRotationValue + 2 : 0;
        target = turnDirection == 1 ? -roll : roll;
    }
    tmpFakeBodyRotation = moveTowards(tmpFakeBodyRotation, target, (human ? 100.0f : 10.0f) * s.dt);
    if (Grp_BodyPlusBlobShadow) {
        skid::Transform& body = Grp_BodyPlusBlobShadow->transform();
        const skid::Vec3 e = body.localEulerAngles();
        body.setLocalEulerAngles({e.x, e.y, tmpFakeBodyRotation});
    }
}

void CarController::stepSteeringDirection(StepFrame& s) {
    const float a = skid::angle(s.velocity, transform().forward());
    if (Input_Acceleration > 0) {
        DirBackward_ = moveTowards(DirBackward_, 1, 7 * s.dt);
        s.rateFactor = 1;
    } else if (Input_Acceleration < 0 || a >= 90) {
        // The way from 1 to -1 passes through zero, so the steering fades out before it reverses;
        // at 3 a second the full swing takes two thirds of a second.
        DirBackward_ = moveTowards(DirBackward_, -1, 3 * s.dt);
        // Worked out afresh from 1 each step: with dt 0.02 the blend is 0.08 and the factor 1 + 6
        // * 0.08 = 1.48.
        s.rateFactor = skid::lerp(1, 7, 4 * s.dt);
    } else {
        DirBackward_ = moveTowards(DirBackward_, 1, 7 * s.dt);
        s.rateFactor = 1;
    }
}

void CarController::stepTurning(StepFrame& s) {
    const float air = (NumberOfWheelThatTouchGround == 0 && b_AutoAcceleration) ? 0.7f : 1.0f;
    // stepSteeringDirection supplies s.rateFactor and DirBackward_, and stepWheels the wheel count
    // and s.lv, so both have to run earlier in the step.
    const float k = s.rateFactor * tmprotate * s.dt * btn_Rotation * DirBackward_ * air;
    // A car barely moving along its own length does not turn on the spot.
    if (std::fabs(s.lv.z) > 0.1f && !b_CountdownActivate) {
        const skid::Quat q = skid::Quat::euler(eulerAngleVelocity * k);
        rb->moveRotation(rb->rotation() * q);
    }
    // A cap below zero would reverse the car; it stops it instead.
    const float limit = std::max(s.limit, 0.0f);
    if (s.speed > limit)
        rb->setVelocity(s.velocity.normalized() * limit);
}
