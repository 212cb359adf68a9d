/*
 * Copies onto its panel group, each late frame, whether the chosen page is the one shown.
 * pageShown makes that test and is static, so a caller can use it without a component by supplying
 * its own reference for the lookup.
 */
#include "presentation/hud/VisibleWithPage.hpp"

#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/PanelGroup.hpp"

void VisibleWithPage::onLateFrame() {
    auto* group = object().getComponent<skid::PanelGroup>();
    if (!group) {
        skid::Log::warning("Zorvel : " + object().name() +
                           " needs a PanelGroup to show and hide with a page");
        // Disabling the component keeps the warning from being logged again every frame.
        setEnabled(false);
        return;
    }
    // A scene without the page list counts as "not shown", so the control is hidden there.
    const bool shown = pageShown(scene(), page, menu_).value_or(false);
    group->opacity = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksPointer = shown;
}

std::optional<bool> VisibleWithPage::pageShown(skid::Scene& scene, int page, skid::Ref<Menu_Manager>& menu) {
    if (!menu) {
        if (const skid::SceneObject* canvas = scene.find("Canvas_MainMenu"))
            menu = canvas->getComponent<Menu_Manager>();
    }
    const Menu_Manager* pages = menu.get();
    if (!pages)
        return std::nullopt;
    // The range tests must precede the indexing. A page of -1 or past the end gives false, not an
    // empty result, and a matching CurrentPage is not enough if the page's object is inactive.
    return pages->CurrentPage == page && page >= 0 &&
           page < static_cast<int>(pages->List_GroupCanvas.size()) && pages->List_GroupCanvas[page] &&
           pages->List_GroupCanvas[page]->object().activeInHierarchy();
}
