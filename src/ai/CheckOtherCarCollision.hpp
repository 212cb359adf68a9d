#pragma once
// On every car: lets a CPU car that gives way push this car's steering target aside.
#include "platform/engine/Component.hpp"

class CarAI;

class CheckOtherCarCollision : public skid::Component {
    SKID_COMPONENT(CheckOtherCarCollision)
  public:
    skid::Ref<CarAI> car;
    skid::Ref<skid::SceneObject> CarTarget;

    void describe(skid::Fields& f) override { f("car", car)("CarTarget", CarTarget); }

    void ChangeCarTargetPosition(float NewPosX) {
        if (CarTarget)
            CarTarget->transform().setLocalPosition({NewPosX, 0, 0});
    }
};
