#pragma once
// A human player's chase camera: each physics step it sits a fixed distance behind and a fixed height
// above its target, swinging round and climbing with separate lags, and looks at the target.
#include "platform/engine/SceneObject.hpp"

class CarController;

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

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onPhysicsStep() override;

    // Follows `car`; with b_Splitscreen this camera draws on the left half of the screen.
    void InitCamera(CarController* car, bool b_Splitscreen);
    void Pause() { b_Pause = !b_Pause; }
};
