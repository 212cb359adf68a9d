#pragma once
// Pointer down and up handlers registered at run time on a control. Each pointer (the mouse or a
// finger) that goes down over the control calls the down handlers, and calls the up handlers when it
// is lifted, wherever it is by then, so a finger sliding off a touch button still releases it.
// Inside a panel group that is not interactable it gets no new downs.
#include <functional>
#include <vector>

#include "platform/engine/Component.hpp"

namespace skid {

struct PointerEvent {
    int pointerId = 0;  // 0 the mouse, 1.. fingers
    Vec2 position;      // canvas units
};

class PointerTrigger : public Component {
    SKID_COMPONENT(PointerTrigger)

    using Handler = std::function<void(const PointerEvent&)>;

    void onEnabled() override;

    void addPointerDown(Handler handler) { down_.push_back(std::move(handler)); }
    void addPointerUp(Handler handler) { up_.push_back(std::move(handler)); }
    void clearHandlers();

    void pointerDown(const PointerEvent& event);
    void pointerUp(const PointerEvent& event);

  private:
    std::vector<Handler> down_;
    std::vector<Handler> up_;
};

}  // namespace skid
