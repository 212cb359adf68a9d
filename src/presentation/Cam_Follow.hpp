#pragma once
// A human player's chase camera: each physics step it sits a fixed distance behind and a fixed height
// above its target, swinging round and climbing with separate lags, and looks at the target.
// On top of that chase, scene-set feel: it pulls back and widens with the car's speed, keeps in front
// of walls, shakes when its car is kicked hard, and catches up quickly after a respawn. With the
// code defaults it is the plain chase camera.
#include <cstdint>

#include "platform/engine/SceneObject.hpp"
#include "platform/math/Vec3.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "vehicle/CarController.hpp"

class Cam_Follow : public skid::Component {
    SKID_COMPONENT(Cam_Follow)
  public:
    skid::Ref<skid::SceneObject> target;
    float distance = 10;
    float height = 5;
    float rotationDamping = 0;
    float heightDamping = 0;
    bool b_Pause = false;
    bool b_Find_Target_Automatically = false;

    // Added to `distance` and to the camera's field of view (degrees) at the car's top speed.
    float distanceAtTopSpeed = 0;
    float fovAtTopSpeed = 0;
    // Above 0: the camera stays this far in front of anything on `wallLayerMask` between the target
    // and itself, and slides back out at `wallReleaseSpeed` units per second once clear.
    float wallMargin = 0;
    float wallReleaseSpeed = 4;
    int wallLayerMask = static_cast<int>(skid::kDefaultRaycastLayers);
    // Degrees of shake for a kick of the car's velocity of `kickForFullShake` units per second in one step.
    float shakeStrength = 0;
    float kickForFullShake = 8;
    // Heading and height damping while the car is being respawned; 0 keeps the usual ones.
    float respawnDamping = 0;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onPhysicsStep() override;

    // Follows `car`; with b_Splitscreen this camera draws on the left half of the screen.
    void InitCamera(CarController* car, bool b_Splitscreen);
    void Pause() { b_Pause = !b_Pause; }

    // The followed car's share of its top speed that the camera widens with, 0 to 1.
    float speedShare() const { return speedShare_; }
    // The shake still to come, in degrees.
    float shake() const { return shake_; }

  private:
    float damping(float usual) const;
    void followSpeed(float dt);
    float speedDistance() const { return distance + distanceAtTopSpeed * speedShare_; }
    // The chase position pulled in front of any wall between `from` and it.
    skid::Vec3 keepOutOfWalls(skid::Vec3 from, skid::Vec3 wanted, float dt);
    const skid::SceneObject* followedCar() const;
    // The look-at point, jittered while a shake lasts.
    skid::Vec3 shaken(skid::Vec3 lookAt, float dt);

    skid::Ref<CarController> car_;
    float baseFov_ = -1;
    float speedShare_ = 0;
    float heldDistance_ = -1;
    skid::Vec3 lastVelocity_;
    bool haveVelocity_ = false;
    float shake_ = 0;
    float shakeClock_ = 0;
};
