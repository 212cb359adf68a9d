#pragma once
// The menus' input module, beside MenuFocus on the "EventSystem" object: which virtual button
// confirms the focused control, which axes move the focus, and how held directions repeat.
#include <string>

#include "platform/engine/Component.hpp"

namespace skid {

class MenuInputModule : public Component {
    SKID_COMPONENT(MenuInputModule)

    std::string submitButton = "Submit";
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // A held direction moves again after repeatDelay seconds, then every 1 / repeatRate seconds.
    float repeatDelay = 0.5f;
    float repeatRate = 10;

    void describe(Fields& fields) override;
    void setSubmitButton(std::string name) { submitButton = std::move(name); }
};

}  // namespace skid
