/*
 * Routes drags, steps and normalised values through setValue, which clamps and then notifies on a
 * change. Reads clamp as well, because the stored value or the limits can be set without going
 * through setValue.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace skid {

void Slider::describe(Fields& fields) {
    Selectable::describe(fields);
    fields("minValue", minValue)("maxValue", maxValue)("value", value_)("trackColor", trackColor)(
        "fillColor", fillColor)("onValueChanged", onValueChanged.calls);
}

float Slider::clamped(float v) const {
    // The limits are sorted because std::clamp requires lo <= hi and the fields may be reversed.
    // NaN would pass through the clamp, so it becomes the lower limit.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    return std::isnan(v) ? lo : std::clamp(v, lo, hi);
}

float Slider::value() const {
    return clamped(value_);
}

void Slider::setValue(float v) {
    // Compares with the clamped reading: a stored 5 in a 0 to 1 range already reads as 1, so
    // setting 1 fires nothing.
    const float before = value();
    value_ = clamped(v);
    if (value_ != before)
        onValueChanged.invoke(object(), MessageArg{value_});
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clamped(v);
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // An empty range gives 0 instead of dividing by zero. Reversed limits work too: from 10 to 0,
    // a value of 4 gives 0.6.
    return range == 0 ? 0 : (value() - minValue) / range;
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::pointerDrag(Vec2 canvasPoint, const Rect& rect) {
    if (isUsable() && rect.width > 0)
        setNormalizedValue((canvasPoint.x - rect.x) / rect.width);
}

bool Slider::move(MoveDirection direction) {
    if (direction != MoveDirection::Left && direction != MoveDirection::Right)
        return false;
    if (isUsable()) {
        const float step = (maxValue - minValue) / kStepsPerRange;
        setValue(value() + (direction == MoveDirection::Right ? step : -step));
    }
    // Left and right count as used even at a limit or while unusable, so they do not move the
    // focus away.
    return true;
}

}  // namespace skid
