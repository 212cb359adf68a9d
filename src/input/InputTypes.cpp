/*
 * Lists the input classes for the component registry. The defaults asset is data, not a component,
 * so it goes through registerAsset, while the components that scenes attach to objects go through
 * registerType. A component added to this group needs its own line here.
 */
#include "input/InputTypes.hpp"

#include "input/CheckForInputs.hpp"
#include "input/DefaultInputsValues.hpp"
#include "input/InitMobileInputs.hpp"
#include "input/MobileButtons.hpp"
#include "input/MobileInitAfterPause.hpp"
#include "input/PauseMenuPanels.hpp"
#include "input/SetupDefaultInputs.hpp"
#include "input/SetupInputs.hpp"
#include "input/UpdateCarSettingInUI.hpp"
#include "platform/content/ComponentRegistry.hpp"
#include "vehicle/CarController.hpp"

void registerInputTypes(skid::ComponentRegistry& registry) {
    registry.registerAsset<DefaultInputsValues>();
    registry.registerType<SetupDefaultInputs>();
    registry.registerType<CheckForInputs>();
    registry.registerType<InitMobileInputs>();
    registry.registerType<MobileButtons>();
    registry.registerType<MobileInitAfterPause>();
    registry.registerType<UpdateCarSettingInUI>();
    registry.registerType<SetupInputs>();
    registry.registerType<PauseMenuPanels>();
}
