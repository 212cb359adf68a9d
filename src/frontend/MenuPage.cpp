/*
 * Handles the focus, the back press and the page changes of one menu page. Being enabled records
 * the frame number and focuses the first control; later frames poll the back keys and click the
 * back button, so the button's own bindings decide where the player goes. Page numbers sent by the
 * page's controls travel up the parent chain to a Menu_Manager.
 */
#include "frontend/MenuPage.hpp"

#include "frontend/Menu_Manager.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/devices/GamepadLayout.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/ui/MenuFocus.hpp"

MenuPage::MenuPage() {
    registerMessage("GoToOtherPageWithHisNumber", &MenuPage::GoToOtherPageWithHisNumber);
    registerMessage("FocusFirstControl", &MenuPage::FocusFirstControl);
}

void MenuPage::onEnabled() {
    shownFrame_ = context().time.frameCount;
    FocusFirstControl();
}

void MenuPage::onFrame() {
    if (!backButton || shownFrame_ == context().time.frameCount || !backPressed())
        return;
    // The advertisement page reads Escape as its own skip.
    if (context().ads && context().ads->isShowing())
        return;
    if (backButton->isUsable())
        backButton->click();
}

bool MenuPage::backPressed() const {
    const skid::InputDevices* input = context().input;
    if (!input)
        return false;
    if (input->keyDown(skid::KeyId::Escape))
        return true;
    // Pads count from 1 in the key names, so the loop runs from 1 up to and including the count.
    for (int pad = 1; pad <= input->gamepadCount(); ++pad) {
        if (input->keyDown("Joystick" + std::to_string(pad) + "Button" +
                           std::to_string(skid::GamepadLayout::kEast)))
            return true;
    }
    return false;
}

void MenuPage::FocusFirstControl() {
    if (!firstSelected)
        return;
    // Looked up by name at each call; without an EventSystem object carrying a MenuFocus, the
    // focus does not change.
    skid::SceneObject* events = scene().find("EventSystem");
    if (auto* focus = events ? events->getComponent<skid::MenuFocus>() : nullptr)
        focus->setSelected(firstSelected.get());
}

Menu_Manager* MenuPage::menuManager() const {
    // The search starts at the parent, so a Menu_Manager on the page's own object is not found.
    for (skid::SceneObject* o = object().parent(); o; o = o->parent()) {
        if (auto* manager = o->getComponent<Menu_Manager>())
            return manager;
    }
    skid::Log::warning("Zorvel : The page " + object().name() + " has no Menu_Manager above it");
    return nullptr;
}

void MenuPage::GoToOtherPageWithHisNumber(int newCanvasNumber) {
    if (Menu_Manager* manager = menuManager())
        manager->GoToOtherPageWithHisNumber(newCanvasNumber);
}
