#include "frontend/Menu_Manager.hpp"

#include <string>

#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/ui/PanelGroup.hpp"

// Page controls (the pause menu's resume) switch pages by number.
Menu_Manager::Menu_Manager() {
    registerMessage("GoToOtherPageWithHisNumber", &Menu_Manager::GoToOtherPageWithHisNumber);
}

void Menu_Manager::GoToOtherPageWithHisNumber(int newCanvasNumber) {
    if (b_Coutine)
        return;
    const int pages = static_cast<int>(List_GroupCanvas.size());
    if (newCanvasNumber < 0 || newCanvasNumber >= pages || !List_GroupCanvas[newCanvasNumber]) {
        skid::Log::warning("Zorvel : " + object().name() + " has no page number " +
                           std::to_string(newCanvasNumber));
        return;
    }
    skid::PanelGroup* leave =
        CurrentPage >= 0 && CurrentPage < pages ? List_GroupCanvas[CurrentPage].get() : nullptr;
    skid::PanelGroup* show = List_GroupCanvas[newCanvasNumber].get();
    CurrentPage = newCanvasNumber;
    switchSequence = startSequence(MoveToPosition(leave, show), "MoveToPosition");
}

skid::TimedSequence Menu_Manager::MoveToPosition(skid::PanelGroup* G_canvas_01,
                                                 skid::PanelGroup* G_canvas_02) {
    b_Coutine = true;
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
    b_Coutine = false;
    co_await skid::nextFrame();
}
