#pragma once
// A human player's chase camera (tagged "CarCamera").
// Minimal for now: the race manager's hand-over of the car and the pause toggle; following the car
// comes with the chase camera's own work.
#include "platform/engine/Component.hpp"
#include "platform/engine/SceneObject.hpp"

class CarController;

class Cam_Follow : public skid::Component {
    SKID_COMPONENT(Cam_Follow)
  public:
    skid::Ref<skid::SceneObject> target;
    bool b_Pause = false;

    void describe(skid::Fields& f) override { f("target", target)("b_Pause", b_Pause); }

    // Follows `car`; with b_Splitscreen this camera draws on the left half of the screen.
    void InitCamera(CarController* car, bool b_Splitscreen);
    void Pause() { b_Pause = !b_Pause; }
};
