/*
 * Makes the menu's component types known to the registry, so that scenes can hold them; the option
 * components are added through a function of their own. A new menu component needs its header and
 * a registration here too, or the registry will not learn of it from this function.
 */
#include "frontend/FrontendTypes.hpp"

#include "frontend/CarSelection.hpp"
#include "frontend/ChoiceMark.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/MainMenuInit.hpp"
#include "frontend/MainMenuManageChooses.hpp"
#include "frontend/MenuPage.hpp"
#include "frontend/MenuSounds.hpp"
#include "frontend/Menu_Manager.hpp"
#include "frontend/TrackSelection.hpp"
#include "frontend/UIButtons.hpp"
#include "frontend/options/OptionsTypes.hpp"
#include "platform/content/ComponentRegistry.hpp"

void registerFrontendTypes(skid::ComponentRegistry& registry) {
    registry.registerType<CarSelection>();
    registry.registerType<ChoiceMark>();
    registry.registerType<MainMenu>();
    registry.registerType<MainMenuInit>();
    registry.registerType<MainMenuManageChooses>();
    registry.registerType<MenuPage>();
    registry.registerType<MenuSounds>();
    registry.registerType<Menu_Manager>();
    registry.registerType<TrackSelection>();
    registry.registerType<UIButtons>();
    registerOptionsTypes(registry);
}
