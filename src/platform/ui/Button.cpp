/*
 * Sends submit and pointer clicks through an isUsable() check to click(), which invokes onClick
 * with object().
 */
#include "platform/ui/Button.hpp"

namespace skid {

void Button::describe(Fields& fields) {
    Selectable::describe(fields);
    fields("onClick", onClick.calls);
}

void Button::click() {
    onClick.invoke(object());
}

void Button::submit() {
    if (isUsable())
        click();
}

void Button::pointerClick() {
    if (isUsable())
        click();
}

}  // namespace skid
