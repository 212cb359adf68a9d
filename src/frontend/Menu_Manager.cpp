/*
 * Switches between panels by changing their active state, opacity and input flags. Controls ask by
 * page number or by page object; both ways update CurrentPage first and then start the
 * MoveToPosition sequence. On start, CurrentPage is taken from the first listed page whose object
 * is active, so the number set in the scene counts only when there is no such page.
 */
#include "frontend/Menu_Manager.hpp"

#include <string>

#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/ui/PanelGroup.hpp"

Menu_Manager::Menu_Manager() {
    registerMessage("GoToOtherPage", &Menu_Manager::goToPageObject);
    registerMessage("GoToOtherPageWithHisNumber", &Menu_Manager::GoToOtherPageWithHisNumber);
}

void Menu_Manager::onStart() {
    for (int i = 0; i < pageCount(); ++i) {
        if (List_GroupCanvas[i] && List_GroupCanvas[i]->object().activeSelf()) {
            CurrentPage = i;
            return;
        }
    }
}

// Doubles as the range check for numbers that come from scene data: -1 and pageCount() both give
// null, as does an empty list entry.
skid::PanelGroup* Menu_Manager::page(int number) const {
    return number >= 0 && number < pageCount() ? List_GroupCanvas[number].get() : nullptr;
}

void Menu_Manager::GoToOtherPage(skid::PanelGroup* newCanvas) {
    if (b_Coutine || !newCanvas)
        return;
    // Read before the loop changes CurrentPage; afterwards it would name the page to show.
    skid::PanelGroup* leave = page(CurrentPage);
    for (int i = 0; i < pageCount(); ++i) {
        if (List_GroupCanvas[i].get() == newCanvas) {
            CurrentPage = i;
            break;
        }
    }
    switchSequence = startSequence(MoveToPosition(leave, newCanvas), "MoveToPosition");
}

void Menu_Manager::GoToOtherPageWithHisNumber(int newCanvasNumber) {
    if (b_Coutine)
        return;
    // Tested before CurrentPage is touched, so a wrong number leaves the present page and its
    // number as they are.
    skid::PanelGroup* show = page(newCanvasNumber);
    if (!show) {
        skid::Log::warning("Zorvel : " + object().name() + " has no page number " +
                           std::to_string(newCanvasNumber));
        return;
    }
    skid::PanelGroup* leave = page(CurrentPage);
    CurrentPage = newCanvasNumber;
    switchSequence = startSequence(MoveToPosition(leave, show), "MoveToPosition");
}

void Menu_Manager::goToPageObject(skid::Ref<skid::SceneObject> pageObject) {
    skid::PanelGroup* panel = pageObject ? pageObject->getComponent<skid::PanelGroup>() : nullptr;
    if (!panel) {
        skid::Log::warning("Zorvel : " + object().name() +
                           ": GoToOtherPage needs an object with a PanelGroup");
        return;
    }
    GoToOtherPage(panel);
}

skid::TimedSequence Menu_Manager::MoveToPosition(skid::PanelGroup* G_canvas_01,
                                                 skid::PanelGroup* G_canvas_02) {
    b_Coutine = true;
    // Hiding comes before showing, so a request for the page already shown still ends with it
    // visible.
    if (G_canvas_01) {
        G_canvas_01->interactable = false;
        G_canvas_01->blocksPointer = false;
        G_canvas_01->opacity = 0;
        G_canvas_01->object().setActive(false);
    }
    G_canvas_02->object().setActive(true);
    G_canvas_02->blocksPointer = true;
    G_canvas_02->opacity = 1;
    G_canvas_02->interactable = true;
    // The flag is lowered before the sequence first waits, so it turns away page changes requested
    // during the swap itself, not those of later frames.
    b_Coutine = false;
    co_await skid::nextFrame();
}
