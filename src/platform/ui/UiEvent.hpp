#pragma once
// A control's event (click, value changed): the operations bound in the scene, then the listeners
// code added at run time. Bad bindings are log lines; the other calls still run.
#include <functional>
#include <vector>

#include "platform/ui/UiAction.hpp"

namespace skid {

class UiEvent {
  public:
    using Listener = std::function<void(const MessageArg& value)>;

    // Scene-set; a component describes it under its event's name.
    RecordList<UiAction> calls;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    // `owner` names the control in log lines; `value` is the control's own value ("Value" bindings).
    void invoke(const SceneObject& owner, const MessageArg& value = {}) const;

    // The message argument for a bool: the int 1 or 0 while engine messages have no bool of their own.
    static MessageArg boolArgument(bool value);

  private:
    std::vector<Listener> listeners_;
};

}  // namespace skid
