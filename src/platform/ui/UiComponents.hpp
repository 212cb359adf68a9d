#pragma once
// Registers the UI component types with a component registry (the content module's), by their scene
// type names. A template so the UI module needs no link to the registry's module.
#include "platform/ui/Button.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/MenuInputModule.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/PointerTrigger.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRect.hpp"

namespace skid {

template <class Registry>
void registerUiComponents(Registry& registry) {
    registry.template registerType<UiRect>();
    registry.template registerType<Text>();
    registry.template registerType<Picture>();
    registry.template registerType<Button>();
    registry.template registerType<Slider>();
    registry.template registerType<Toggle>();
    registry.template registerType<PanelGroup>();
    registry.template registerType<PointerTrigger>();
    registry.template registerType<MenuFocus>();
    registry.template registerType<MenuInputModule>();
}

}  // namespace skid
