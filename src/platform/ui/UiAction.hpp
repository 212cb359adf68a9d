#pragma once
// One operation bound to a control in the scene: which component of which object runs it, its name,
// and its argument, either a constant set on the control or the control's own value.
#include <string>

#include "platform/engine/Component.hpp"

namespace skid {

struct UiAction {
    Ref<SceneObject> target;
    // The component's type name as scene files spell it; empty: every component on the target.
    std::string component;
    std::string operation;
    // "None", "String", "Int", "Float", "Bool", "Object" or "Value" (the control's own value).
    std::string argument = "None";
    std::string stringArgument;
    int intArgument = 0;
    float floatArgument = 0;
    bool boolArgument = false;
    Ref<SceneObject> objectArgument;

    void describe(Fields& fields);
};

}  // namespace skid
