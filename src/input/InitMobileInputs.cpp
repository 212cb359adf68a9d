#include "input/InitMobileInputs.hpp"

#include "platform/engine/Log.hpp"
#include "vehicle/CarController.hpp"

InitMobileInputs::InitMobileInputs() {
    registerMessage("F_InitMobileButtons", &InitMobileInputs::F_InitMobileButtons);
    registerMessage("ShootWeapon", &InitMobileInputs::ShootWeapon);
}

void InitMobileInputs::describe(skid::Fields& f) {
    f("carController", carController);
}

void InitMobileInputs::F_InitMobileButtons(skid::Ref<skid::SceneObject> car) {
    carController = car ? car->getComponent<CarController>() : nullptr;
    if (!carController)
        skid::Log::warning("Zorvel : " + object().name() + " was given an object without a CarController");
}

void InitMobileInputs::ShootWeapon() {
    if (carController)
        carController->ShootWeapon();
}
