#pragma once
// A push button: a pointer click or the confirm button while focused runs its click event, if the
// button is usable. click() runs the event directly, as code that "invokes the click action" expects.
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace skid {

class Button : public Selectable {
    SKID_COMPONENT(Button)

    UiEvent onClick;

    void describe(Fields& fields) override;
    void click();

    void submit() override;
    void pointerClick() override;
};

}  // namespace skid
