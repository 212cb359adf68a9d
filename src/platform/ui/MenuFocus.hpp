#pragma once
// The focus service (the event system on the object named "EventSystem"): which control is selected,
// possibly none. The UI system moves the selection with directional input, confirms the selected
// control with the input module's submit button, and selects what a pointer presses (a press on
// anything else clears the selection). With nothing selected, directions move nothing. Navigation
// events off stops the directional moves and the submit handling; pointers still work.
#include "platform/engine/Component.hpp"

namespace skid {

class MenuInputModule;

class MenuFocus : public Component {
    SKID_COMPONENT(MenuFocus)

    // Selected when the scene starts, unless something chose a control already.
    Ref<SceneObject> firstSelected;
    // An outline this wide (canvas units) is drawn around the selected control; 0 draws none.
    float frameWidth = 0;
    Color frameColor{0.95f, 0.76f, 0.19f, 1};

    void describe(Fields& fields) override;
    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;

    // Null when nothing is selected or the selected object was destroyed.
    SceneObject* selected() const { return selected_.get(); }
    void setSelected(SceneObject* object) { selected_ = object; }

    bool navigationEnabled() const { return navigationEvents_; }
    void setNavigationEnabled(bool on) { navigationEvents_ = on; }

    // The input module on the same object, if there is one.
    MenuInputModule* inputModule() const;

  private:
    Ref<SceneObject> selected_;
    bool navigationEvents_ = true;
};

}  // namespace skid
