#pragma once
// Shows one page of a scene's user interface and hides the previous one; the page number is the
// index in List_GroupCanvas. Minimal for now: the switch by page number the race scene uses. The
// menu scene's start-up and the switch by page come with the menu's own work.
#include "platform/engine/Component.hpp"
#include "platform/ui/PanelGroup.hpp"

class Menu_Manager : public skid::Component {
    SKID_COMPONENT(Menu_Manager)
  public:
    skid::RefList<skid::PanelGroup> List_GroupCanvas;
    int CurrentPage = 0;
    bool b_Coutine = false;
    skid::SequenceHandle switchSequence;

    Menu_Manager();

    void describe(skid::Fields& f) override {
        f("List_GroupCanvas", List_GroupCanvas)("CurrentPage", CurrentPage);
    }

    void GoToOtherPageWithHisNumber(int newCanvasNumber);
    skid::TimedSequence MoveToPosition(skid::PanelGroup* G_canvas_01, skid::PanelGroup* G_canvas_02);
};
