#pragma once
// What buttons, sliders and toggles share: they can be focused, respond only while interactable
// (and inside interactable panels), tint their picture by state, and name explicit neighbours for
// directional focus moves (an empty neighbour means the nearest control in that direction).
#include "platform/engine/Component.hpp"
#include "platform/render/Rect.hpp"

namespace skid {

enum class MoveDirection { Up, Down, Left, Right };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
  public:
    bool interactable = true;
    // The object whose picture takes the state tint; empty: this object.
    Ref<SceneObject> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<SceneObject> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    void describe(Fields& fields) override;
    void onEnabled() override;

    // Active, enabled, interactable, and no panel group above it says otherwise.
    bool isUsable() const;
    SceneObject* explicitNeighbour(MoveDirection direction) const;
    SceneObject& tintTarget() const;
    Color tint(SelectionState state) const;

    // The focus input module's confirm button while this control is focused.
    virtual void submit() {}
    // A pointer pressed and released over this control.
    virtual void pointerClick() {}
    // A pointer held on the control; `rect` is the control's rectangle on the canvas.
    virtual void pointerDrag(Vec2 canvasPoint, const Rect& rect) {}
    // Directional input while focused; true when the control used it itself instead of moving focus.
    virtual bool move(MoveDirection direction) { return false; }
};

}  // namespace skid
