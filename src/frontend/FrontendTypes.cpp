#include "frontend/FrontendTypes.hpp"

#include "frontend/CarSelection.hpp"
#include "frontend/MainMenuInit.hpp"
#include "frontend/MainMenuManageChooses.hpp"
#include "frontend/MenuPage.hpp"
#include "frontend/MenuPlaceholder.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/options/OptionsTypes.hpp"
#include "platform/content/ComponentRegistry.hpp"

void registerFrontendTypes(skid::ComponentRegistry& registry) {
    registry.registerType<CarSelection>();
    registry.registerType<MainMenuInit>();
    registry.registerType<MainMenuManageChooses>();
    registry.registerType<MenuPage>();
    registry.registerType<MenuPlaceholder>();
    registry.registerType<Menu_Manager>();
    registerOptionsTypes(registry);
}
