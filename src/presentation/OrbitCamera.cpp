/*
 * Turns a camera around its target by mouse drag, by automatic spin, or both. The frame hook adds
 * spin to velocityX and handles the keys; the late hook adds drag, moves the angles by the
 * velocities, settles the distance, places the camera and then lets the velocities fade. Because
 * both sources feed the same velocities, a released drag glides to a stop and the spin builds up
 * gradually.
 */
#include "presentation/OrbitCamera.hpp"

#include <algorithm>

#include "platform/devices/InputDevices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"

namespace {

constexpr float kDragScale = 0.02f;
constexpr float kScrollScale = 5;

}  // namespace

void OrbitCamera::describe(skid::Fields& f) {
    f("target", target)("autoRotateOn", autoRotateOn)("autoRotateReverse", autoRotateReverse)(
        "autoRotateSpeed", autoRotateSpeed)("originalAutoRotateSpeed", originalAutoRotateSpeed)(
        "autoRotateSpeedFast", autoRotateSpeedFast)("autoRotateValue", autoRotateValue)("distance", distance)(
        "xSpeed", xSpeed)("ySpeed", ySpeed)("yMinLimit", yMinLimit)("yMaxLimit", yMaxLimit)(
        "distanceMin", distanceMin)("distanceMax", distanceMax)("smoothTime", smoothTime)(
        "autoTimer", autoTimer)("rotationYAxis", rotationYAxis)("rotationXAxis", rotationXAxis)(
        "velocityX", velocityX)("velocityY", velocityY)("faster", faster)("rkeyActive", rkeyActive);
}

// Folds back a single turn before limiting: 400 becomes 40 and -370 becomes -10, while 800 becomes
// 440 and then stops at max.
float OrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360)
        angle += 360;
    if (angle > 360)
        angle -= 360;
    return skid::clamp(angle, min, max);
}

void OrbitCamera::onStart() {
    autoRotateValue = 1;
    // Remembers whether rotation is on by choice, apart from the speed-up key, which forces it on
    // while held.
    rkeyActive = autoRotateOn;
    const skid::Vec3 angles = transform().eulerAngles();
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
    // Keeps the normal speed for when the speed-up key is released, replacing any value the field
    // held before.
    originalAutoRotateSpeed = autoRotateSpeed;
    if (auto* body = object().getComponent<skid::RigidBody>())
        body->freezeRotation = true;
}

void OrbitCamera::onFrame() {
    if (autoRotateOn)
        velocityX += autoRotateSpeed * autoRotateValue * context().time.frameTime;
    if (const skid::InputDevices* input = context().input) {
        if (input->keyUp(skid::KeyId::R)) {
            autoRotateOn = !autoRotateOn;
            rkeyActive = autoRotateOn;
        }
        if (input->keyDown(skid::KeyId::LeftShift) && !faster) {
            faster = true;
            autoRotateOn = true;
            autoRotateSpeed = autoRotateSpeedFast;
        }
        if (input->keyUp(skid::KeyId::LeftShift) && faster) {
            faster = false;
            autoRotateSpeed = originalAutoRotateSpeed;
            // If rotation was off before Shift was pressed, releasing it turns rotation off again;
            // if it was on, only the speed drops back.
            if (!rkeyActive)
                autoRotateOn = false;
        }
    }
    // Set after its use above, so a change of direction takes effect on the next frame.
    autoRotateValue = autoRotateReverse ? -1 : 1;
}

void OrbitCamera::onLateFrame() {
    if (!target) {
        skid::Log::warning("Orbit Camera - No Target Set");
        return;
    }
    const skid::InputDevices* input = context().input;
    if (input && input->mouseButtonHeld(0)) {
        // Horizontal drag grows with distance: xSpeed 10, an axis value of 1 and distance 5 add 10
        // * 5 * 0.02 = 1 degree per frame.
        velocityX += xSpeed * input->axis("Mouse X") * distance * kDragScale;
        velocityY += ySpeed * input->axis("Mouse Y") * kDragScale;
    }
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
    const skid::Quat rotation = skid::Quat::euler(rotationXAxis, rotationYAxis, 0);

    const float scroll = input ? input->axis("Mouse ScrollWheel") : 0;
    distance = skid::clamp(distance - kScrollScale * scroll, distanceMin, distanceMax);
    // Something between the target and the camera: come in front of it.
    const skid::Vec3 centre = target->transform().position();
    if (auto* physics = scene().findSystem<skid::PhysicsWorld>()) {
        // The line runs to where the camera still stands from before this update. Coming after the
        // clamp, a hit may bring the camera nearer than distanceMin.
        if (auto hit = physics->linecast(centre, transform().position()))
            distance = std::min(distance, hit->distance);
    }
    transform().setRotation(rotation);
    // Backing off along the camera's own forward axis keeps the target in the centre of the view.
    transform().setPosition(rotation * skid::Vec3{0, 0, -distance} + centre);

    // The part of the velocity lost this frame: 0.02 s with a smoothTime of 5 removes 10%.
    const float fade = context().time.frameTime * smoothTime;
    velocityX = skid::lerp(velocityX, 0.0f, fade);
    velocityY = skid::lerp(velocityY, 0.0f, fade);
}
