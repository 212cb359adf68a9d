/*
 * Passes one registry through the registration function of each game folder, so that a caller gets
 * the scene types of them all from a single call. A new folder with scene types needs its own call
 * added to this list.
 */
#include "core/GameTypes.hpp"

#include "ai/AiTypes.hpp"
#include "core/CoreTypes.hpp"
#include "frontend/FrontendTypes.hpp"
#include "input/InputTypes.hpp"
#include "platform/content/ComponentRegistry.hpp"
#include "presentation/PresentationTypes.hpp"
#include "progression/ProgressionTypes.hpp"
#include "race/RaceTypes.hpp"
#include "race/TrackTypes.hpp"
#include "vehicle/VehicleTypes.hpp"
#include "weapons/WeaponTypes.hpp"

void registerGameTypes(skid::ComponentRegistry& registry) {
    registerCoreTypes(registry);
    registerInputTypes(registry);
    registerProgressionTypes(registry);
    registerTrackTypes(registry);
    registerFrontendTypes(registry);
    registerVehicleTypes(registry);
    registerAiTypes(registry);
    registerRaceTypes(registry);
    registerPresentationTypes(registry);
    registerWeaponTypes(registry);
}
