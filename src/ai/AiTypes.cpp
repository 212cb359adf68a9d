/*
 * Hands each CPU driver component type to the registry it is given, one call per type; a new type
 * needs its own line here to be registered with them.
 */
#include "ai/AiTypes.hpp"

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "ai/CheckOtherCarCollision.hpp"
#include "ai/DifficultyManager.hpp"
#include "ai/PathCircuit.hpp"
#include "ai/TriggersAI.hpp"
#include "platform/content/ComponentRegistry.hpp"

void registerAiTypes(skid::ComponentRegistry& registry) {
    registry.registerType<CarPathFollow>();
    registry.registerType<PathCircuit>();
    registry.registerType<CarAI>();
    registry.registerType<DifficultyManager>();
    registry.registerType<TriggersAI>();
    registry.registerType<CheckOtherCarCollision>();
}
