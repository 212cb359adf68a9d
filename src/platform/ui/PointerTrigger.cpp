/*
 * Keeps two handler lists and runs each in the order the handlers were added.
 */
#include "platform/ui/PointerTrigger.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/ui/UiSystem.hpp"

namespace skid {

void PointerTrigger::onEnabled() {
    scene().system<UiSystem>();
}

// A pointerDown or pointerUp call already running still finishes its own copy of the list.
void PointerTrigger::clearHandlers() {
    down_.clear();
    up_.clear();
}

void PointerTrigger::pointerDown(const PointerEvent& event) {
    // Copies: a handler may register more handlers.
    const std::vector<Handler> handlers = down_;
    for (const Handler& h : handlers)
        h(event);
}

void PointerTrigger::pointerUp(const PointerEvent& event) {
    // Copied as in pointerDown, since growing up_ inside the loop would invalidate its iterators.
    const std::vector<Handler> handlers = up_;
    for (const Handler& h : handlers)
        h(event);
}

}  // namespace skid
