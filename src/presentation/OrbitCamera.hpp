#pragma once
// A free camera that circles its target: dragging with the first mouse button turns it round, the
// wheel brings it nearer or farther, and an automatic rotation can turn it on its own ("r" toggles
// it, the left shift key runs it fast while held). The turning speeds die away smoothly.
#include "platform/engine/Component.hpp"

class OrbitCamera : public skid::Component {
    SKID_COMPONENT(OrbitCamera)

  public:
    skid::Ref<skid::SceneObject> target;
    bool autoRotateOn = false;
    bool autoRotateReverse = false;
    float autoRotateSpeed = 1;
    float originalAutoRotateSpeed = 0;
    float autoRotateSpeedFast = 5;
    float autoRotateValue = 1;
    float distance = 1.5f;
    float xSpeed = 1;
    float ySpeed = 1;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 1;
    float distanceMax = 3;
    float smoothTime = 2;
    float autoTimer = 5;
    float rotationYAxis = 0;
    float rotationXAxis = 0;
    float velocityX = 0;
    float velocityY = 0;
    bool faster = false;
    bool rkeyActive = false;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

    // `angle` brought once into -360..360, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
};
