#include "frontend/FrontendTypes.hpp"

#include "frontend/MenuPlaceholder.hpp"
#include "platform/content/ComponentRegistry.hpp"

void registerFrontendTypes(skid::ComponentRegistry& registry) {
    registry.registerType<MenuPlaceholder>();
}
