#include "frontend/FrontendTypes.hpp"

#include "frontend/CarSelection.hpp"
#include "frontend/MenuPlaceholder.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/content/ComponentRegistry.hpp"

void registerFrontendTypes(skid::ComponentRegistry& registry) {
    registry.registerType<CarSelection>();
    registry.registerType<MenuPlaceholder>();
    registry.registerType<Menu_Manager>();
}
