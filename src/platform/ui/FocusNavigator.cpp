/*
 * Turns raw axis readings into single direction steps, then picks the control a step lands on.
 * poll() keeps state between frames: the held direction and the time left until it repeats.
 * target() keeps none and works from the rectangles it is given, trying the explicit neighbour
 * before any geometry. Both the neighbour and the candidates must carry a usable Selectable to be
 * chosen.
 */
#include "platform/ui/FocusNavigator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/devices/InputDevices.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/ui/MenuInputModule.hpp"

namespace skid {
namespace {

Vec2 centre(const Rect& r) {
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

Vec2 unit(MoveDirection d) {
    switch (d) {
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Down:
            return {0, -1};
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Right:
            return {1, 0};
    }
    return {};
}

// Returns the first usable Selectable in component order, so an unusable one does not hide a
// usable one after it.
Selectable* usableSelectable(SceneObject& o) {
    for (const auto& c : o.components()) {
        auto* s = dynamic_cast<Selectable*>(c.get());
        if (s && s->isUsable())
            return s;
    }
    return nullptr;
}

}  // namespace

NavigationSettings NavigationSettings::of(const MenuInputModule* module) {
    NavigationSettings s;
    if (module) {
        s.submitButton = module->submitButton;
        s.horizontalAxis = module->horizontalAxis;
        s.verticalAxis = module->verticalAxis;
        s.repeatDelay = module->repeatDelay;
        s.repeatRate = module->repeatRate;
    }
    return s;
}

std::optional<MoveDirection> FocusNavigator::poll(const InputDevices& input,
                                                  const NavigationSettings& settings, float dt) {
    const float h = input.axisRaw(settings.horizontalAxis);
    const float v = input.axisRaw(settings.verticalAxis);
    // Dropping below the threshold forgets the held direction, so pressing the same way again
    // moves at once instead of waiting for the repeat.
    if (std::max(std::fabs(h), std::fabs(v)) < kPressThreshold) {
        held_.reset();
        return std::nullopt;
    }
    // The stronger axis wins and a tie goes to the horizontal one: h 0.7 with v 0.7 gives Right.
    const MoveDirection d = std::fabs(h) >= std::fabs(v)
                                ? (h > 0 ? MoveDirection::Right : MoveDirection::Left)
                                : (v > 0 ? MoveDirection::Up : MoveDirection::Down);
    if (held_ != d) {
        held_ = d;
        untilRepeat_ = settings.repeatDelay;
        return d;
    }
    // With a delay of 0.5 and a rate of 10, the first repeat comes after 0.5 s and the next ones
    // 0.1 s apart. The interval is added to what is left, so a late frame's overshoot carries
    // over: -0.02 becomes 0.08. One call gives at most one step, however long dt is.
    untilRepeat_ -= dt;
    // The slack keeps frame times that add up to the delay exactly from missing it by a rounding.
    if (untilRepeat_ > 1e-4f)
        return std::nullopt;
    // A rate of zero or less means no repeats.
    untilRepeat_ = settings.repeatRate > 0 ? untilRepeat_ + 1.0f / settings.repeatRate : INFINITY;
    return d;
}

SceneObject* FocusNavigator::target(const std::vector<UiNode>& nodes, const Selectable& from,
                                    const Rect& fromRect, MoveDirection direction) {
    // An explicit neighbour wins wherever it lies on the canvas; an unusable one falls through to
    // the search below.
    if (SceneObject* n = from.explicitNeighbour(direction); n && usableSelectable(*n))
        return n;
    const Vec2 dir = unit(direction);
    const Vec2 origin = centre(fromRect);
    const bool horizontal = dir.x != 0;
    SceneObject* best = nullptr;
    bool bestInLine = false;
    float bestDistance = 0;
    for (const UiNode& node : nodes) {
        if (node.object == &from.object() || !usableSelectable(*node.object))
            continue;
        const Vec2 d = centre(node.rect) - origin;
        // The offset between centres is split into progress along the direction and drift to the
        // side of it.
        const float along = d.x * dir.x + d.y * dir.y;
        const float across = std::fabs(horizontal ? d.y : d.x);
        // Same row (for left and right) or same column (for up and down): the rectangles overlap
        // across the direction. Otherwise only what lies within 45 degrees of the direction counts,
        // so a control down and to the left is not "left".
        const Rect& r = node.rect;
        // The comparisons are strict, so rectangles that only share an edge are not in line.
        const bool inLine = horizontal ? r.y < fromRect.top() && fromRect.y < r.top()
                                       : r.x < fromRect.right() && fromRect.x < r.right();
        // For Left, an offset of (-100, -120) gives along 100 and across 120, so it is dropped
        // unless the rows overlap. A centre level with or behind the origin is dropped even when
        // in line.
        if (along <= 0 || (!inLine && across > along))
            continue;
        const float distance = d.x * d.x + d.y * d.y;
        // An in-line control beats one that is not, however near the other is. Distance, left
        // squared because it is only compared, decides within the same kind, and a tie keeps the
        // earlier node.
        if (!best || (inLine && !bestInLine) || (inLine == bestInLine && distance < bestDistance)) {
            best = node.object;
            bestInLine = inLine;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace skid
