#include "presentation/hud/VisibleWithPage.hpp"

#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/PanelGroup.hpp"

void VisibleWithPage::onLateFrame() {
    auto* group = object().getComponent<skid::PanelGroup>();
    if (!group) {
        skid::Log::warning("Zorvel : " + object().name() +
                           " needs a PanelGroup to show and hide with a page");
        setEnabled(false);
        return;
    }
    if (!menu_) {
        if (const skid::SceneObject* canvas = scene().find("Canvas_MainMenu"))
            menu_ = canvas->getComponent<Menu_Manager>();
    }
    const Menu_Manager* menu = menu_.get();
    const bool shown = menu && menu->CurrentPage == page && page >= 0 &&
                       page < static_cast<int>(menu->List_GroupCanvas.size()) &&
                       menu->List_GroupCanvas[page] &&
                       menu->List_GroupCanvas[page]->object().activeInHierarchy();
    group->opacity = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksPointer = shown;
}
