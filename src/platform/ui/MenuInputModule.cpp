/*
 * Lists the module's button, axes and repeat timing as named fields for describe().
 */
#include "platform/ui/MenuInputModule.hpp"

namespace skid {

void MenuInputModule::describe(Fields& fields) {
    fields("submitButton", submitButton)("horizontalAxis", horizontalAxis)("verticalAxis", verticalAxis)(
        "repeatDelay", repeatDelay)("repeatRate", repeatRate);
}

}  // namespace skid
