#pragma once
// The touch controls group: it learns player 1's car when that car loads its bindings, fires that
// car's weapons for the on-screen fire buttons, and opens the pause menu for the touch pause button.
#include "platform/engine/Component.hpp"

class CarController;

class InitMobileInputs : public skid::Component {
    SKID_COMPONENT(InitMobileInputs)
  public:
    skid::Ref<CarController> carController;

    InitMobileInputs();
    void describe(skid::Fields& f) override;

    void F_InitMobileButtons(skid::Ref<skid::SceneObject> car);
    void ShootWeapon();
    // As the keyboard's "P" does, through the race's pause watcher.
    void PauseRace();
};
