#include "ai/AiTypes.hpp"

#include "ai/CarPathFollow.hpp"
#include "ai/PathCircuit.hpp"
#include "platform/content/ComponentRegistry.hpp"

void registerAiTypes(skid::ComponentRegistry& registry) {
    registry.registerType<CarPathFollow>();
    registry.registerType<PathCircuit>();
}
