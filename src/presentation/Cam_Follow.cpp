/*
 * Once per physics step this reads the car's speed, eases heading and height towards the target's,
 * sets the camera back along the eased heading and turns it to the target. The target comes from
 * InitCamera, or from a tagged car at start when automatic finding is on; without a target, or
 * while paused, a step changes nothing. The car is kept beside the target because speed and
 * respawn state are read from it.
 */
#include "presentation/Cam_Follow.hpp"

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/render/Camera.hpp"
#include "vehicle/CarController.hpp"

void Cam_Follow::describe(skid::Fields& f) {
    f("target", target)("distance", distance)("height", height)("rotationDamping", rotationDamping)(
        "heightDamping", heightDamping)("b_Pause", b_Pause)("b_Find_Target_Automatically",
                                                            b_Find_Target_Automatically);
    f("distanceAtTopSpeed", distanceAtTopSpeed)("fovAtTopSpeed", fovAtTopSpeed)("wallMargin", wallMargin)(
        "wallReleaseSpeed", wallReleaseSpeed)("wallLayerMask", wallLayerMask)("shakeStrength", shakeStrength)(
        "kickForFullShake", kickForFullShake)("respawnDamping", respawnDamping);
}

void Cam_Follow::onStart() {
    if (!b_Find_Target_Automatically)
        return;
    // The loop has no early exit, so among several tagged cars the last one with a CarController
    // wins.
    for (skid::SceneObject* obj : scene().findAllWithTag("Car")) {
        if (auto* car = obj->getComponent<CarController>()) {
            target = car->camTarget;
            car_ = car;
        }
    }
}

void Cam_Follow::InitCamera(CarController* car, bool b_Splitscreen) {
    if (!car) {
        skid::Log::warning("Zorvel : " + object().name() + " was given no car to follow");
        return;
    }
    target = car->camTarget;
    car_ = car;
    // Without this, the difference between the old and new cars' velocities could count as a kick
    // and shake the view.
    haveVelocity_ = false;
    if (!b_Splitscreen)
        return;
    if (auto* camera = object().getComponent<skid::Camera>())
        camera->setViewport({0, 0, 0.5f, 1});
    else
        skid::Log::warning("Zorvel : " + object().name() + " has no Camera to split the screen with");
}

float Cam_Follow::damping(float usual) const {
    const bool respawning = car_ && car_->b_CarIsRespawning;
    return respawning && respawnDamping > 0 ? respawnDamping : usual;
}

void Cam_Follow::onPhysicsStep() {
    if (b_Pause || !target)
        return;
    const float dt = context().time.deltaTime();
    // Comes first because speedDistance() below uses the share it updates.
    followSpeed(dt);
    const skid::Transform& followed = target->transform();
    const skid::Vec3 targetPosition = followed.position();
    const float wantedHeading = followed.eulerAngles().y;
    const float wantedHeight = targetPosition.y + height;

    skid::Transform& self = transform();
    // Damping times dt is the part of the gap closed per step: 3 at 0.02 s closes 6%, so 50
    // degrees becomes 47.
    const float heading = skid::lerpAngle(self.eulerAngles().y, wantedHeading, damping(rotationDamping) * dt);
    const float currentHeight = skid::lerp(self.position().y, wantedHeight, damping(heightDamping) * dt);

    // Only the heading and height lag; the horizontal distance behind the target stays exact.
    skid::Vec3 position =
        targetPosition - (skid::Quat::euler(0, heading, 0) * skid::Vec3::forward()) * speedDistance();
    position.y = currentHeight;
    self.setPosition(keepOutOfWalls(targetPosition, position, dt));
    // Aims last, since the view direction and the shake's reach depend on the position just set.
    self.lookAt(shaken(targetPosition, dt), skid::Vec3::up());
}
