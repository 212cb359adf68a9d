/*
 * Names the fields of a bound operation, so that code holding a Fields object can reach them by
 * key.
 */
#include "platform/ui/UiAction.hpp"

namespace skid {

void UiAction::describe(Fields& fields) {
    fields("target", target)("component", component)("operation", operation)("argument", argument)(
        "string", stringArgument)("int", intArgument)("float", floatArgument)("bool", boolArgument)(
        "object", objectArgument);
}

}  // namespace skid
