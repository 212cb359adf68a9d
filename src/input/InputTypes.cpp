#include "input/InputTypes.hpp"

#include "input/DefaultInputsValues.hpp"
#include "input/SetupDefaultInputs.hpp"
#include "platform/content/ComponentRegistry.hpp"

void registerInputTypes(skid::ComponentRegistry& registry) {
    registry.registerAsset<DefaultInputsValues>();
    registry.registerType<SetupDefaultInputs>();
}
