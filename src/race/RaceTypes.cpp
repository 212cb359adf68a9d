/*
 * Hands the registry the lap counter, the leaderboard and the results board, so the scene loader
 * can create them.
 */
#include "race/RaceTypes.hpp"

#include "platform/content/ComponentRegistry.hpp"
#include "race/LapCounter.hpp"
#include "race/LeaderboardSystem.hpp"
#include "race/TimeResult.hpp"

void registerRaceTypes(skid::ComponentRegistry& registry) {
    registry.registerType<LapCounter>();
    registry.registerType<LeaderboardSystem>();
    registry.registerType<TimeResult>();
}
