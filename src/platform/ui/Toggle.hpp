#pragma once
// An on/off control. A click or the confirm button flips it; every change of state, also one made by
// code, fires onValueChanged with the new state (as the int 1 or 0); setting the same state does not.
// The optional graphic (a checkmark) is active exactly while the toggle is on.
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace skid {

class Toggle : public Selectable {
    SKID_COMPONENT(Toggle)

    Ref<SceneObject> graphic;
    UiEvent onValueChanged;

    void describe(Fields& fields) override;
    void onEnabled() override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void submit() override;
    void pointerClick() override;

  private:
    void showGraphic() const;

    bool isOn_ = false;
};

}  // namespace skid
