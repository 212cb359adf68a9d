#pragma once
// Which UI parts a component's class plays (widget kinds, panel group, focus, layout rect), found with
// dynamic_cast once per class: the UI looks at every component of every active object each frame,
// and a failed cast walks the class's type names.
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/SceneObject.hpp"

namespace skid {

class UiRoles {
  public:
    // The component as T (one of the UI component classes) when its class is or derives from T.
    template <class T>
    T* as(Component& component);
    template <class T>
    const T* as(const Component& component) {
        return as<T>(const_cast<Component&>(component));
    }
    // The object's first component that is a T, as getComponent<T>() finds it.
    template <class T>
    T* first(const SceneObject& object) {
        for (const auto& c : object.components()) {
            if (T* t = as<T>(*c))
                return t;
        }
        return nullptr;
    }
    // That first T, only when it is enabled: how layout and drawing read a widget's parts (a
    // disabled first one hides any later one).
    template <class T>
    T* firstIfEnabled(const SceneObject& object) {
        T* t = first<T>(object);
        return t && t->enabled() ? t : nullptr;
    }

  private:
    std::uint32_t rolesOf(const Component& component);

    std::unordered_map<const std::type_info*, std::uint32_t> known_;
};

}  // namespace skid
