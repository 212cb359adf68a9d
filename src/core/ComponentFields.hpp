#pragma once
// Reads and writes a component's scene fields by type and field name, through the field description
// every component gives. Commands use it to look at race state without depending on each class.
#include <optional>
#include <string_view>
#include <variant>

#include "platform/engine/SceneObject.hpp"

namespace componentFields {

// The first component of that scene type name on `object`, or nullptr.
inline skid::Component* find(const skid::SceneObject* object, std::string_view typeName) {
    if (!object)
        return nullptr;
    for (const auto& c : object->components()) {
        if (c->typeName() == typeName)
            return c.get();
    }
    return nullptr;
}

// The field's value when the component has a field of that name and type.
template <class T>
std::optional<T> get(skid::Component* component, std::string_view field) {
    if (!component)
        return std::nullopt;
    skid::Fields fields;
    component->describe(fields);
    const skid::FieldInfo* info = fields.find(field);
    if (!info)
        return std::nullopt;
    if (T* const* slot = std::get_if<T*>(&info->slot))
        return **slot;
    return std::nullopt;
}

// False when there is no such field of that type.
template <class T>
bool set(skid::Component* component, std::string_view field, const T& value) {
    if (!component)
        return false;
    skid::Fields fields;
    component->describe(fields);
    const skid::FieldInfo* info = fields.find(field);
    if (!info)
        return false;
    T* const* slot = std::get_if<T*>(&info->slot);
    if (!slot)
        return false;
    **slot = value;
    return true;
}

}  // namespace componentFields
