#pragma once
// One on-screen touch button of player 1: its flags say which car controls it holds while pressed.
// Each finger on a button reaches it on its own, so steering and a pedal can be held together.
#include "platform/engine/Component.hpp"

class CarController;
class InitMobileInputs;

class MobileButtons : public skid::Component {
    SKID_COMPONENT(MobileButtons)
  public:
    skid::Ref<InitMobileInputs> grpInputs;
    skid::Ref<CarController> carController;
    bool btn_Left = false;
    bool btn_Right = false;
    bool btn_Accelerate = false;
    bool btn_Break = false;
    bool btn_Respawn = false;

    void describe(skid::Fields& f) override;
    void onStart() override;

    void pointerDown();
    void pointerUp();

  private:
    CarController* car();
};
