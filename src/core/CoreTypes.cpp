/*
 * Hands the registry the five core component classes; this has to happen before a scene that uses
 * them is loaded.
 */
#include "core/CoreTypes.hpp"

#include "core/Countdown.hpp"
#include "core/Game_Manager.hpp"
#include "core/InitPage.hpp"
#include "core/LoadAScene.hpp"
#include "core/PauseManager.hpp"
#include "platform/content/ComponentRegistry.hpp"

void registerCoreTypes(skid::ComponentRegistry& registry) {
    registry.registerType<Game_Manager>();
    registry.registerType<Countdown>();
    registry.registerType<PauseManager>();
    registry.registerType<InitPage>();
    registry.registerType<LoadAScene>();
}
