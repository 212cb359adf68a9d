#pragma once
// Base of every behaviour attached to a scene object. The engine calls its hooks while the component
// is enabled and its object active; public fields are described once in describe().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/engine/Fields.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/TimedSequence.hpp"

namespace skid {

class Collider;
class EngineContext;
class Scene;
class SceneObject;
class Transform;

struct Contact {
    SceneObject* other = nullptr;  // the other party's body object (or collider object if static)
    Collider* otherCollider = nullptr;
    Collider* ownCollider = nullptr;
    float relativeSpeed = 0;  // closing speed measured before the solver changed it
    Vec3 point;
    Vec3 normal;
};

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

// The argument as the handler's type: numbers convert among bool, int and float (a toggle's state
// reaches an int operation); anything else must match exactly.
template <class A>
std::optional<A> messageArgAs(const MessageArg& arg) {
    if (auto* v = std::get_if<A>(&arg))
        return *v;
    if constexpr (std::is_arithmetic_v<A>) {
        if (auto* b = std::get_if<bool>(&arg))
            return static_cast<A>(*b);
        if (auto* i = std::get_if<int>(&arg))
            return static_cast<A>(*i);
        if (auto* f = std::get_if<float>(&arg))
            return static_cast<A>(*f);
    }
    return std::nullopt;
}

// Per-frame hooks a component type overrides; the scene keeps a dispatch list per hook.
enum HookBits : std::uint32_t { kHookFrame = 1, kHookLateFrame = 2, kHookPhysicsStep = 4 };

class Component : public Trackable {
  public:
    Component() = default;
    ~Component() override;

    virtual std::string_view typeName() const = 0;
    virtual std::unique_ptr<Component> makeEmpty() const = 0;
    virtual std::uint32_t hookMask() const = 0;
    virtual void describe(Fields& fields) {}

    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onVolumeEntered(Collider& other) {}
    virtual void onVolumeExited(Collider& other) {}
    virtual void onContact(const Contact& contact) {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    EngineContext& context() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy, in a running scene.
    bool isActiveAndEnabled() const { return live_; }

    // Timed sequences owned by this component.
    SequenceHandle startSequence(std::string_view registeredName);
    SequenceHandle startSequence(TimedSequence seq, std::string_view name = {});
    void stopSequence(std::string_view name);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();
    int runningSequences(std::string_view name = {}) const;

    // Runs the handler this component registered under `name`, if any; true if it had one.
    bool receiveMessage(std::string_view name, const MessageArg& arg);

  protected:
    template <class C>
    void registerSequence(std::string_view name, TimedSequence (C::*fn)()) {
        sequences_.push_back({std::string(name), [this, fn] { return (static_cast<C*>(this)->*fn)(); }});
    }
    template <class C>
    void registerMessage(std::string_view name, void (C::*fn)()) {
        messages_.push_back(
            {std::string(name), [this, fn](const MessageArg&) { (static_cast<C*>(this)->*fn)(); }});
    }
    template <class C, class Arg>
    void registerMessage(std::string_view name, void (C::*fn)(Arg)) {
        messages_.push_back({std::string(name), [this, fn](const MessageArg& a) {
                                 if (auto v = messageArgAs<std::decay_t<Arg>>(a))
                                     (static_cast<C*>(this)->*fn)(*v);
                             }});
    }

  private:
    friend class Scene;
    friend class SceneObject;
    friend class ObjectCloner;

    struct NamedSequence {
        std::string name;
        std::function<TimedSequence()> make;
    };
    struct MessageHandler {
        std::string name;
        std::function<void(const MessageArg&)> run;
    };

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    std::vector<NamedSequence> sequences_;
    std::vector<MessageHandler> messages_;
};

namespace detail {
template <class Member, class Base>
constexpr bool overrides() {
    return !std::is_same_v<Member, Base>;
}
}  // namespace detail

}  // namespace skid

// Declares the engine-facing identity of a component class: its type name as scene files spell it,
// a factory for clone and the loader, and which per-frame hooks it overrides.
#define SKID_COMPONENT(Class)                                                                             \
  public:                                                                                                 \
    static constexpr std::string_view kTypeName = #Class;                                                 \
    std::string_view typeName() const override {                                                          \
        return kTypeName;                                                                                 \
    }                                                                                                     \
    std::unique_ptr<::skid::Component> makeEmpty() const override {                                       \
        return std::make_unique<Class>();                                                                 \
    }                                                                                                     \
    std::uint32_t hookMask() const override {                                                             \
        using Base = void (::skid::Component::*)();                                                       \
        return (::skid::detail::overrides<decltype(&Class::onFrame), Base>() ? ::skid::kHookFrame : 0u) | \
               (::skid::detail::overrides<decltype(&Class::onLateFrame), Base>() ? ::skid::kHookLateFrame \
                                                                                 : 0u) |                  \
               (::skid::detail::overrides<decltype(&Class::onPhysicsStep), Base>()                        \
                    ? ::skid::kHookPhysicsStep                                                            \
                    : 0u);                                                                                \
    }

// Components use their object everywhere; the object's definition needs Component complete first.
#include "platform/engine/SceneObject.hpp"
