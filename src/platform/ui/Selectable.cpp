/*
 * Holds the rules that controls share: when they are usable, which neighbour each direction names,
 * and which object and colour show their state. isUsable() combines the control's own flags with
 * the panel groups around it, and the derived controls and the focus search rely on it.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/UiSystem.hpp"

namespace skid {

void Selectable::describe(Fields& fields) {
    fields("interactable", interactable)("targetGraphic", targetGraphic)("normalColor", normalColor)(
        "highlightedColor", highlightedColor)("pressedColor", pressedColor)("disabledColor", disabledColor)(
        "selectOnUp", selectOnUp)("selectOnDown", selectOnDown)("selectOnLeft", selectOnLeft)("selectOnRight",
                                                                                              selectOnRight);
}

void Selectable::onEnabled() {
    scene().system<UiSystem>();
}

// Worked out afresh on each call, so a change to a panel group higher up takes effect without
// notifying the control. An object being destroyed counts as unusable even if it is still active.
bool Selectable::isUsable() const {
    return interactable && isActiveAndEnabled() && !object().isBeingDestroyed() &&
           PanelGroup::interactableAt(object());
}

// Null means that no neighbour is set for that direction.
SceneObject* Selectable::explicitNeighbour(MoveDirection direction) const {
    switch (direction) {
        case MoveDirection::Up:
            return selectOnUp.get();
        case MoveDirection::Down:
            return selectOnDown.get();
        case MoveDirection::Left:
            return selectOnLeft.get();
        case MoveDirection::Right:
            return selectOnRight.get();
    }
    return nullptr;
}

// Falls back to this object when targetGraphic is unset or its reference no longer resolves.
SceneObject& Selectable::tintTarget() const {
    SceneObject* t = targetGraphic.get();
    return t ? *t : object();
}

Color Selectable::tint(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Disabled:
            return disabledColor;
        // Normal leaves the switch and shares the final return, which also covers a value outside
        // the enum.
        case SelectionState::Normal:
            break;
    }
    return normalColor;
}

}  // namespace skid
