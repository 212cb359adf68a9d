#pragma once
// The roof detector: a trigger box on a car's roof that touches the ground only when the car lies
// on its back. Touching anything but the route and start volumes for two seconds respawns the car.
#include "platform/engine/Component.hpp"
#include "platform/physics/BoxCollider.hpp"

class CarController;

class CheckCarOnHisBack : public skid::Component {
    SKID_COMPONENT(CheckCarOnHisBack)

  public:
    skid::Ref<CarController> carController;
    bool b_Pause = false;
    skid::Ref<skid::BoxCollider> boxCollider;

    CheckCarOnHisBack();

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onVolumeEntered(skid::Collider& other) override;
    void onVolumeExited(skid::Collider& other) override;

    void Pause();

    skid::TimedSequence CarOnBackTimer();
};
