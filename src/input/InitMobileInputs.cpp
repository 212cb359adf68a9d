/*
 * Holds the car that the touch controls act on and passes touch commands to it or to the pause
 * watcher. F_InitMobileButtons sets the car; until then ShootWeapon does nothing.
 */
#include "input/InitMobileInputs.hpp"

#include "input/CheckForInputs.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "vehicle/CarController.hpp"

InitMobileInputs::InitMobileInputs() {
    registerMessage("F_InitMobileButtons", &InitMobileInputs::F_InitMobileButtons);
    registerMessage("ShootWeapon", &InitMobileInputs::ShootWeapon);
    registerMessage("PauseRace", &InitMobileInputs::PauseRace);
}

void InitMobileInputs::describe(skid::Fields& f) {
    f("carController", carController);
}

void InitMobileInputs::F_InitMobileButtons(skid::Ref<skid::SceneObject> car) {
    // A null object, or one without a CarController, clears the car held before and logs a
    // warning.
    carController = car ? car->getComponent<CarController>() : nullptr;
    if (!carController)
        skid::Log::warning("Zorvel : " + object().name() + " was given an object without a CarController");
}

void InitMobileInputs::ShootWeapon() {
    if (carController)
        carController->ShootWeapon();
}

void InitMobileInputs::PauseRace() {
    // The watcher is looked up by object name at each press; without it the press has no effect.
    skid::SceneObject* watcher = scene().find("Check_GamepadInputs");
    if (auto* check = watcher ? watcher->getComponent<CheckForInputs>() : nullptr)
        check->F_OpenMenu();
}
