// Ground phases of the car's fixed step: grip, drive, angular damping, the grip loss at full lock
// with the skid sound, the front wheel yaw, the engine pitch, the centre of mass and the wheel spin.
#include <cmath>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "vehicle/CarController.hpp"

using skid::moveTowards;
using skid::Vec3;

// Once mirrors whether the skid sound is audible; callers test it first, so the source is switched
// only on a change. Without a sound source nothing changes, the smoke included.
void CarController::setSkidSound(bool on) {
    if (!objSkid_Sound)
        return;
    objSkid_Sound->setMute(!on);
    Once = on;
    if (skidSmoke)
        skidSmoke->setEmitting(on);
}

void CarController::stepGroundForces(StepFrame& s) {
    // With fewer than two wheels down the car gets no grip, drive or damping here, and Speed keeps
    // its last grounded value.
    if (NumberOfWheelThatTouchGround < 2) {
        if (audio_)
            audio_->setPitch(moveTowards(audio_->pitch(), 0.5f, s.dt));
        if (Once && objSkid_Sound)
            setSkidSound(false);
        return;
    }
    const bool human = !b_AutoAcceleration;

    const Vec3 g = -s.lv;
    // Damps the body-axis velocity, which stepWheels must have filled in first. CoeffZ scales the
    // sideways x axis and Coeff the forward z axis: with the defaults, 1 unit of side speed costs
    // 1.5 * 35 = 52.5 of force, 1 unit forward only 0.15 * 35 = 5.25.
    rb->addRelativeForce(Vec3{g.x * CoeffZ, g.y, g.z * Coeff} * BrakeForce);

    // Reverse settles at a quarter of the forward drive; with no input the multiplier keeps its
    // value.
    if (Input_Acceleration < 0)
        tmpmulti = skid::lerp(tmpmulti, 0.25f, 4 * s.dt);
    else if (Input_Acceleration > 0)
        tmpmulti = skid::lerp(tmpmulti, 1, 4 * s.dt);

    const bool pedal =
        b_btn_Acce || b_btn_Break ||
        (human && (std::fabs(axisRaw(Input_Accelerator)) > 0.5f || std::fabs(axisRaw(Input_Break)) > 0.5f ||
                   keyHeld(key_Up) || keyHeld(key_Down)));
    if (!pedal) {
        // Letting go restarts the acceleration curve; a held pedal runs it from 0 to 1 in half a
        // second.
        ReachMaxRotationAcc = 0;
    } else if (!StopAcceleration) {
        ReachMaxRotationAcc = moveTowards(ReachMaxRotationAcc, 1, 2 * s.dt);
        if (!raceIsFinished && !b_CountdownActivate) {
            if (b_AutoAcceleration && b_MaxAccelerationAfterCountdown) {
                // The CPU leaves the grid at full power, once in the car's life.
                Input_Acceleration = 1;
                b_MaxAccelerationAfterCountdown = false;
                tmpmulti = 1;
                ReachMaxRotationAcc = 1;
                CoeffZ = refCoeffZ_Max;
            }
            const Vec3 at = t_ApplyForce ? t_ApplyForce->transform().position() : transform().position();
            // Input_Acceleration carries the sign: with the default Force, full reverse settles at
            // 0.25 * 120 * -1 = -30 times the curve value.
            const float drive =
                tmpmulti * Force * curveAcceleration.evaluate(ReachMaxRotationAcc) * Input_Acceleration;
            rb->addForceAtPosition(transform().forward() * drive, at);
        }
    }

    rb->addTorque(-rb->angularVelocity() * BrakeForce * 0.01f);

    if (btn_Rotation == 1 || btn_Rotation == -1) {
        const float lock = 20 * btn_Rotation;
        tmpAngle[0] = moveTowards(tmpAngle[0], lock, (btn_Rotation > 0 ? 100.0f : 70.0f) * s.dt);
        // Side grip drops only after the angle reaches full lock, 0.2 s from centre to the right
        // and about 0.29 s to the left, so short taps keep it. The equality relies on moveTowards
        // ending exactly on its target.
        if (tmpAngle[0] == lock) {
            CoeffZ = moveTowards(CoeffZ, refCoeffZ_Min, 40 * s.dt);
            if (human && objSkid_Sound) {
                const bool sliding = std::fabs(s.lv.z) > 0.4f;
                if (!Once && sliding)
                    setSkidSound(true);
                else if (Once && !sliding)
                    setSkidSound(false);
            }
        }
    } else {
        tmpAngle[0] = moveTowards(tmpAngle[0], 0, 100 * s.dt);
        // Grip comes back at a quarter of the rate it was lost: 0.5 to 1.5 takes 0.1 s.
        CoeffZ = moveTowards(CoeffZ, refCoeffZ_Max, 10 * s.dt);
        if (Once && objSkid_Sound && std::fabs(s.lv.z) > 0.4f)
            setSkidSound(false);
    }

    const float yaw = btn_Rotation > 0 ? 20.0f : (btn_Rotation < 0 ? -20.0f : 0.0f);
    tmpAngle[1] = moveTowards(tmpAngle[1], yaw, 100 * s.dt);
    for (std::size_t i = 0; i < 2 && i < Wheel_X_Rotate.size(); ++i) {
        if (Wheel_X_Rotate[i])
            Wheel_X_Rotate[i]->transform().setLocalEulerAngles({0, tmpAngle[1], 0});
    }

    Speed = s.speed;
    if (audio_) {
        float target = 0.5f;
        // The check prevents a division by zero. With MaxAudioPitch at 0.9, half the limit gives a
        // target of 0.95 and the full limit 1.4.
        if (s.limit > 0) {
            if (!b_CountdownActivate)
                target = MaxAudioPitch * Speed / s.limit + 0.5f;
            else if (Input_Acceleration >= 0)
                // The engine revs with the throttle on the grid.
                target = Input_Acceleration * MaxAudioPitch * MaxSpeed / s.limit + 0.5f;
        }
        audio_->setPitch(moveTowards(audio_->pitch(), target, s.dt));
    }
}

void CarController::stepCentreOfMass(StepFrame& s) {
    if (std::fabs(s.lv.z) >= 0.4f) {
        rb->setCenterOfMass(com);
        tmprotate = moveTowards(tmprotate, 1, 4 * s.dt);
        // At 2 units/s and a 0.02 s step the spin is 40; odd-numbered wheels get it with the
        // opposite sign.
        const float spin = s.dt * 1000 * s.lv.z;
        for (std::size_t i = 0; i < Wheel_Z_Rotate.size() && i < 4; ++i) {
            if (Wheel_Z_Rotate[i])
                Wheel_Z_Rotate[i]->transform().rotate({(i % 2 == 0) ? spin : -spin, 0, 0});
        }
    } else {
        // Near standstill the centre of mass loses its lengthwise offset; com applies again from
        // 0.4 units/s in either direction.
        rb->setCenterOfMass({com.x, com.y, 0});
        tmprotate = moveTowards(tmprotate, 0, 4 * s.dt);
    }
}
