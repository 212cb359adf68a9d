// Suspension phases of the car's fixed step: one raycast spring-damper per wheel with the visual
// wheel heights, and the landing probe that lets a CPU car re-draw its random values.
#include <cmath>

#include "ai/CarAI.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "vehicle/CarController.hpp"

using skid::moveTowards;
using skid::Vec3;

namespace {
constexpr std::size_t kMaxWheels = 4;
}

float CarController::slopeUnderBody(StepFrame& s) {
    // The probe starts at the body's origin for every wheel, so one cast per step serves them all.
    if (!s.slopeProbed) {
        s.slopeProbed = true;
        s.slope = 0;
        const Vec3 up = Vec3::up();
        if (auto hit = physics().raycast(transform().position(), -transform().up(), kSlopeProbeLength,
                                         layerMask())) {
            const Vec3 n = hit->normal;
            // This is the uphill direction within the surface, so its angle to straight down is 90
            // plus the incline: a 30 degree slope gives 120.
            const Vec3 p = (up - n * skid::dot(n, up)).normalized();
            s.slope = skid::angle(p, -up);
        }
    }
    return s.slope;
}

// Splits the suspension force: Slide_01 weighs the car's own up axis, Slide_02 the world's.
// stepWheels calls this for each wheel whose ray hits, so with four wheels down the weights
// advance four times a step.
void CarController::blendSuspensionDirection(StepFrame& s) {
    if (s.speed >= 2 || Input_Acceleration != 0) {
        Slide_03 = moveTowards(Slide_03, 1, s.dt);
        const float k = curve_01.evaluate(Slide_03);
        Slide_01 = moveTowards(Slide_01, 1, 0.5f * k * s.dt);
        Slide_02 = moveTowards(Slide_02, 0, 0.5f * k * s.dt);
    } else if (s.speed < 0.5f) {
        Slide_03 = moveTowards(Slide_03, 1, s.dt);
        const float k = curve_01.evaluate(Slide_03);
        // A standing car shifts towards a purely vertical push, which has no sideways part to move
        // it down a slope.
        Slide_01 = moveTowards(Slide_01, 0, 0.1f * k * s.dt);
        Slide_02 = moveTowards(Slide_02, 1, 0.1f * k * s.dt);
    } else {
        // Only a car coasting at middling speed reads the slope, so only it pays for the probe.
        const float sl = (slopeUnderBody(s) - 90) / 90;
        // On a 30 degree slope sl is (120 - 90) / 90, a third, so the weights head for two thirds
        // and one third.
        Slide_01 = moveTowards(Slide_01, 1 - sl, 0.1f * s.dt);
        Slide_02 = moveTowards(Slide_02, sl, 0.1f * s.dt);
        Slide_03 = 0;
    }
}

void CarController::placeVisualWheel(std::size_t i, float distance, Vec3 contact, float dt) {
    if (i >= Wheel_X_Rotate.size() || !Wheel_X_Rotate[i])
        return;
    skid::Transform& wheel = Wheel_X_Rotate[i]->transform();
    const float rest = i < Wheel_X_RefLocalPosition.size() ? Wheel_X_RefLocalPosition[i] : 0.0f;
    if (distance <= 0.1f) {
        wheel.setLocalPosition(Vec3::zero());
        return;
    }
    const float offset = i < 2 ? offsetWheelFront : offsetWheelRear;
    const Vec3 world = wheel.position();
    wheel.setPosition({world.x, contact.y - 0.03f + offset, world.z});
    // Moving the wheel along the world's vertical also shifts its local x and z on a tilted car,
    // so both are put back to 0.
    wheel.setLocalPosition({0, wheel.localPosition().y, 0});
    if (wheel.localPosition().y > 0)
        wheel.setLocalPosition(Vec3::zero());
    const float y = wheel.localPosition().y;
    // The height is derived again from the contact each step, so this lifts a low wheel by at most
    // dt: -0.30 with rest -0.25 and dt 0.02 becomes -0.28.
    if (y <= rest)
        wheel.setLocalPosition({0, moveTowards(y, rest, dt), 0});
}

void CarController::stepWheels(StepFrame& s) {
    NumberOfWheelThatTouchGround = 0;
    StopAcceleration = false;
    s.lv = transform().inverseTransformDirection(s.velocity);

    const std::size_t wheels = std::min(RayCastWheels.size(), kMaxWheels);
    for (std::size_t i = 0; i < wheels; ++i) {
        if (!RayCastWheels[i])
            continue;
        skid::Transform& ray = RayCastWheels[i]->transform();
        const Vec3 origin = ray.position();
        const Vec3 up = ray.up();
        auto hit = physics().raycast(origin, -up, dis, layerMask());
        // A wheel with no ground in reach gives no force and eases to its rest height.
        // current_Length2 keeps its last value, so the first damper force after landing is
        // measured against that.
        if (!hit) {
            if (i < Wheel_X_Rotate.size() && Wheel_X_Rotate[i]) {
                skid::Transform& wheel = Wheel_X_Rotate[i]->transform();
                const float rest = i < Wheel_X_RefLocalPosition.size() ? Wheel_X_RefLocalPosition[i] : 0.0f;
                wheel.setLocalPosition({0, moveTowards(wheel.localPosition().y, rest, s.dt), 0});
            }
            continue;
        }

        const float d = hit->distance;
        previous_Length2[i] = current_Length2[i];
        current_Length2[i] = restLength - d;
        // Growing compression gives a positive speed, which adds to the push: from 0.08 to 0.10
        // over 0.02 seconds is 1 unit a second. s.dt must not be zero.
        springVelocity2[i] = (current_Length2[i] - previous_Length2[i]) / s.dt;
        springforce2[i] = springConstant * current_Length2[i];
        damperForce2[i] = damperConstant * springVelocity2[i];

        blendSuspensionDirection(s);
        const Vec3 direction = up * Slide_01 + Vec3::up() * Slide_02;
        rb->addForceAtPosition(direction * (springforce2[i] + damperForce2[i]), origin);

        // A wall under a wheel ends the loop: the car then counts as off the ground this step.
        if (hit->tag == "Wall") {
            // This wheel's force is already applied, but it is not counted and later wheels are
            // skipped. Wheels before it stay counted, so a wall under index 1 can leave a count of
            // 1.
            StopAcceleration = true;
            break;
        }
        placeVisualWheel(i, d, hit->point, s.dt);
        ++NumberOfWheelThatTouchGround;
    }
}

void CarController::stepLanding(StepFrame& s) {
    // Relies on s.lv and the wheel count from stepWheels: at least three wheels must be down while
    // the car still sinks along its own up axis.
    if (s.lv.y >= -0.2f || NumberOfWheelThatTouchGround <= 2 || !b_allowRandomCarValue)
        return;
    if (physics().raycast(transform().position(), -Vec3::up(), 0.3f, layerMask()))
        startSequence("I_AllowRandomCarValue");
}

skid::TimedSequence CarController::I_AllowRandomCarValue() {
    // Cleared first so that stepLanding cannot start a second run; it is set again after one
    // second of unpaused time, whether or not an AI drew new values.
    b_allowRandomCarValue = false;
    if (carAI && carAI->enabled())
        carAI->F_RandomCarValues();
    t = 0;
    while (t < 1) {
        co_await skid::nextFrame();
        if (!b_Pause)
            t = moveTowards(t, 1, context().time.frameTime);
    }
    b_allowRandomCarValue = true;
}
