/*
 * Flips a stored state by click or submit and keeps the graphic's active flag in step with it.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/engine/SceneObject.hpp"

namespace skid {

void Toggle::describe(Fields& fields) {
    Selectable::describe(fields);
    fields("isOn", isOn_)("graphic", graphic)("onValueChanged", onValueChanged.calls);
}

void Toggle::onEnabled() {
    Selectable::onEnabled();
    // The stored state may not have reached the graphic yet, so it is applied on enabling.
    showGraphic();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_)
        return;
    // State and graphic are updated first, so listeners see the new state.
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(object(), UiEvent::boolArgument(on));
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::submit() {
    if (isUsable())
        setIsOn(!isOn_);
}

void Toggle::pointerClick() {
    if (isUsable())
        setIsOn(!isOn_);
}

void Toggle::showGraphic() const {
    // Skips a graphic that is the toggle's own object, since switching off would deactivate the
    // toggle itself.
    if (SceneObject* g = graphic.get(); g && g != &object())
        g->setActive(isOn_);
}

}  // namespace skid
