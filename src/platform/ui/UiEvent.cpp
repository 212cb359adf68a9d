/*
 * Runs the calls bound to a control in list order and then its code listeners, handing the
 * control's value to both stages. Each bound call is resolved at the moment it runs: the argument
 * kind picks the message argument, the target's components are filtered by type name, and those
 * left receive the operation as a message. A binding that cannot be resolved is logged and
 * skipped.
 */
#include "platform/ui/UiEvent.hpp"

#include <optional>
#include <type_traits>

#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"

namespace skid {
namespace {

// True when T is one of the variant's alternatives; boolArgument uses it to choose its form at
// compile time.
template <class T, class Variant>
struct holds;
template <class T, class... Ts>
struct holds<T, std::variant<Ts...>> : std::disjunction<std::is_same<T, Ts>...> {};

std::optional<MessageArg> argumentOf(const UiAction& a, const MessageArg& value) {
    if (a.argument == "None" || a.argument.empty())
        return MessageArg{};
    if (a.argument == "String")
        return MessageArg{a.stringArgument};
    if (a.argument == "Int")
        return MessageArg{a.intArgument};
    if (a.argument == "Float")
        return MessageArg{a.floatArgument};
    if (a.argument == "Bool")
        return UiEvent::boolArgument(a.boolArgument);
    if (a.argument == "Object")
        return MessageArg{a.objectArgument};
    if (a.argument == "Value")
        return value;
    // Null marks an unknown kind and makes run drop the call, unlike the empty MessageArg for
    // "None", which is still sent.
    return std::nullopt;
}

void run(const SceneObject& owner, const UiAction& a, const MessageArg& value) {
    if (a.operation.empty()) {
        Log::warning(owner.name() + ": a bound call names no operation");
        return;
    }
    SceneObject* target = a.target.get();
    if (!target) {
        Log::warning(owner.name() + ": " + a.operation + " has no target object");
        return;
    }
    std::optional<MessageArg> arg = argumentOf(a, value);
    if (!arg) {
        Log::warning(owner.name() + ": " + a.operation + " has an unknown argument kind \"" + a.argument +
                     "\"");
        return;
    }
    // Components are freed only at the end of the frame, so these stay valid while handlers run.
    std::vector<Component*> receivers;
    for (const auto& c : target->components()) {
        if (a.component.empty() || c->typeName() == a.component)
            receivers.push_back(c.get());
    }
    if (receivers.empty()) {
        Log::warning(target->name() + ": no component " + a.component + " for " + a.operation);
        return;
    }
    bool handled = false;
    // The call stands left of the || so that every receiver gets the message; the other way round,
    // the first one to handle it would cut off the rest.
    for (Component* c : receivers)
        handled = c->receiveMessage(a.operation, *arg) || handled;
    if (!handled)
        Log::warning(target->name() + ": no operation " + a.operation);
}

}  // namespace

MessageArg UiEvent::boolArgument(bool value) {
    if constexpr (holds<bool, MessageArg>::value)
        return MessageArg{value};
    else
        return MessageArg{value ? 1 : 0};
}

void UiEvent::invoke(const SceneObject& owner, const MessageArg& value) const {
    // Index loops and copies: a handler may rebind the control or add listeners while this runs.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const UiAction a = calls[i];
        run(owner, a, value);
    }
    // Copied only after the bound calls have run, so a listener added by one of them still runs
    // now, while one added by a listener waits for the next invoke.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners)
        l(value);
}

}  // namespace skid
