/*
 * Binds generateTrack to kTrackGeneratorName in the registry, where the scene loader finds it.
 */
#include "race/TrackTypes.hpp"

#include "platform/content/ComponentRegistry.hpp"
#include "race/track/TrackGenerator.hpp"

void registerTrackTypes(skid::ComponentRegistry& registry) {
    registry.registerGenerator(kTrackGeneratorName, generateTrack);
}
