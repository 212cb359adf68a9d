/*
 * Switches the pause page between its buttons and the remapping panel by activating one side and
 * deactivating the other.
 */
#include "input/PauseMenuPanels.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/ui/MenuFocus.hpp"

PauseMenuPanels::PauseMenuPanels() {
    registerMessage("ShowRemap", &PauseMenuPanels::ShowRemap);
    registerMessage("ShowPauseButtons", &PauseMenuPanels::ShowPauseButtons);
}

void PauseMenuPanels::describe(skid::Fields& f) {
    f("l_PauseControls", l_PauseControls)("obj_Remap", obj_Remap)("returnSelected", returnSelected);
}

void PauseMenuPanels::onEnabled() {
    showRemap(false);
}

// Both sides are set in the same call, so the two panels never show together through this class.
// Empty references are skipped.
void PauseMenuPanels::showRemap(bool remap) {
    for (auto& control : l_PauseControls) {
        if (control)
            control->setActive(!remap);
    }
    if (obj_Remap)
        obj_Remap->setActive(remap);
}

void PauseMenuPanels::ShowRemap() {
    showRemap(true);
}

void PauseMenuPanels::ShowPauseButtons() {
    showRemap(false);
    skid::SceneObject* events = scene().find("EventSystem");
    // The focus moves after the buttons are active again.
    if (auto* focus = events ? events->getComponent<skid::MenuFocus>() : nullptr)
        focus->setSelected(returnSelected.get());
}
