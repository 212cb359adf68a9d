#pragma once
// Directional focus moves: turns the navigation axes into move steps (a new direction moves at once,
// a held one repeats after a delay), and finds the control a step lands on.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiNode.hpp"

namespace skid {

class InputDevices;
class MenuInputModule;

struct NavigationSettings {
    std::string submitButton = "Submit";
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float repeatDelay = 0.5f;
    float repeatRate = 10;

    // The module's settings, or the defaults without one.
    static NavigationSettings of(const MenuInputModule* module);
};

class FocusNavigator {
  public:
    // An axis past this magnitude counts as a pressed direction.
    static constexpr float kPressThreshold = 0.5f;

    // Call once per frame, whether or not navigation is on, so a direction held while it was off does
    // not count as new when it comes back on.
    std::optional<MoveDirection> poll(const InputDevices& input, const NavigationSettings& settings,
                                      float dt);

    // The usable control among `nodes` that a step from `from` (at `fromRect`) lands on: its explicit
    // neighbour when that one is usable, otherwise the nearest control that way in the same row (or
    // column), else the nearest whose centre lies in the direction's 90-degree cone; else none.
    static SceneObject* target(const std::vector<UiNode>& nodes, const Selectable& from, const Rect& fromRect,
                               MoveDirection direction);

  private:
    std::optional<MoveDirection> held_;
    float untilRepeat_ = 0;
};

}  // namespace skid
