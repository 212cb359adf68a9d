#include "race/RaceTypes.hpp"

#include "platform/content/ComponentRegistry.hpp"
#include "race/LapCounter.hpp"

void registerRaceTypes(skid::ComponentRegistry& registry) {
    registry.registerType<LapCounter>();
}
