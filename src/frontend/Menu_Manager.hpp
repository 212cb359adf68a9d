#pragma once
// Shows one page of a scene's user interface and hides the previous one; the page number is the
// index in List_GroupCanvas. The menu scene and each track scene carry one.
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
    void onStart() override;

    // A panel outside List_GroupCanvas is shown too, but CurrentPage keeps its value.
    void GoToOtherPage(skid::PanelGroup* newCanvas);
    void GoToOtherPageWithHisNumber(int newCanvasNumber);
    skid::TimedSequence MoveToPosition(skid::PanelGroup* G_canvas_01, skid::PanelGroup* G_canvas_02);

    // The page of that number; null when there is none.
    skid::PanelGroup* page(int number) const;
    int pageCount() const { return static_cast<int>(List_GroupCanvas.size()); }

  private:
    // Controls bind GoToOtherPage with the page's object as the argument.
    void goToPageObject(skid::Ref<skid::SceneObject> pageObject);
};
