#pragma once
// Scene-set objects the menu shows and hides are optional: one that is not set is skipped.
#include "platform/engine/Ref.hpp"
#include "platform/engine/SceneObject.hpp"

inline void showIfSet(const skid::Ref<skid::SceneObject>& object, bool shown) {
    if (object)
        object->setActive(shown);
}
