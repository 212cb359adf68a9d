/*
 * Makes the options components known to the component registry, one registerType call per class. A
 * component added to these screens needs both its include and its line here, because the registry
 * learns of a type only through such a call.
 */
#include "frontend/options/OptionsTypes.hpp"

#include "frontend/options/AudioManager.hpp"
#include "frontend/options/FrameRateSetting.hpp"
#include "frontend/options/ManageAudio.hpp"
#include "frontend/options/QualitySelector.hpp"
#include "frontend/options/SelectASprite.hpp"
#include "frontend/options/SimpleRotation.hpp"
#include "frontend/options/SimpleScale.hpp"
#include "frontend/options/ToggleSoundManager.hpp"
#include "platform/content/ComponentRegistry.hpp"

void registerOptionsTypes(skid::ComponentRegistry& registry) {
    registry.registerType<QualitySelector>();
    registry.registerType<FrameRateSetting>();
    registry.registerType<AudioManager>();
    registry.registerType<ToggleSoundManager>();
    registry.registerType<ManageAudio>();
    registry.registerType<SelectASprite>();
    registry.registerType<SimpleRotation>();
    registry.registerType<SimpleScale>();
}
