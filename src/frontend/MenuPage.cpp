#include "frontend/MenuPage.hpp"

#include "frontend/Menu_Manager.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/ui/MenuFocus.hpp"

MenuPage::MenuPage() {
    registerMessage("GoToOtherPageWithHisNumber", &MenuPage::GoToOtherPageWithHisNumber);
    registerMessage("FocusFirstControl", &MenuPage::FocusFirstControl);
}

void MenuPage::onEnabled() {
    FocusFirstControl();
}

void MenuPage::FocusFirstControl() {
    if (!firstSelected)
        return;
    skid::SceneObject* events = scene().find("EventSystem");
    if (auto* focus = events ? events->getComponent<skid::MenuFocus>() : nullptr)
        focus->setSelected(firstSelected.get());
}

Menu_Manager* MenuPage::menuManager() const {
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
