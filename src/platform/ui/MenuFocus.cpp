/*
 * Keeps the current selection and reports to the UI system, through focusLive, when this component
 * is enabled or disabled. The configured first selection is applied on creation.
 */
#include "platform/ui/MenuFocus.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/ui/MenuInputModule.hpp"
#include "platform/ui/UiSystem.hpp"

namespace skid {

void MenuFocus::describe(Fields& fields) {
    fields("firstSelected", firstSelected)("navigationEvents", navigationEvents_)("frameWidth", frameWidth)(
        "frameColor", frameColor);
}

void MenuFocus::onCreate() {
    if (!selected_)
        selected_ = firstSelected;
}

void MenuFocus::onEnabled() {
    scene().system<UiSystem>().focusLive(*this, true);
}

void MenuFocus::onDisabled() {
    // Unlike onEnabled, this copes with finding no UI system and then does nothing.
    if (UiSystem* ui = scene().findSystem<UiSystem>())
        ui->focusLive(*this, false);
}

MenuInputModule* MenuFocus::inputModule() const {
    return object().getComponent<MenuInputModule>();
}

}  // namespace skid
