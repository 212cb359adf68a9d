#pragma once
// A horizontal slider between minValue and maxValue. Dragging with a pointer or left/right while
// focused moves it. Any change of value, by the user or by code, fires onValueChanged with the new
// value; setting the value it already has fires nothing (setValueWithoutNotify never fires).
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace skid {

class Slider : public Selectable {
    SKID_COMPONENT(Slider)

    static constexpr int kStepsPerRange = 10;

    float minValue = 0;
    float maxValue = 1;
    Color trackColor{0.15f, 0.15f, 0.15f, 1};
    Color fillColor{0.95f, 0.55f, 0.1f, 1};
    UiEvent onValueChanged;

    void describe(Fields& fields) override;

    // Always inside [minValue, maxValue], whatever the scene wrote.
    float value() const;
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void pointerDrag(Vec2 canvasPoint, const Rect& rect) override;
    bool move(MoveDirection direction) override;

  private:
    float clamped(float v) const;

    float value_ = 0;
};

}  // namespace skid
