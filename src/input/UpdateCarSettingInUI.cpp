/*
 * Registers a handler under its message name on construction; when the message arrives, each
 * object tagged "Car" that has a CarController is told to update its inputs.
 */
#include "input/UpdateCarSettingInUI.hpp"

#include "platform/engine/Scene.hpp"
#include "vehicle/CarController.hpp"

UpdateCarSettingInUI::UpdateCarSettingInUI() {
    registerMessage("updateAllCarInputsWhenExitInputMenu",
                    &UpdateCarSettingInUI::updateAllCarInputsWhenExitInputMenu);
}

void UpdateCarSettingInUI::updateAllCarInputsWhenExitInputMenu() {
    for (skid::SceneObject* car : scene().findAllWithTag("Car")) {
        if (auto* controller = car->getComponent<CarController>())
            controller->UpdateCarInputs();
    }
}
