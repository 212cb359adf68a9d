/*
 * Exposes a widget rectangle's fields by name and asks the scene for its UiSystem on being
 * enabled.
 */
#include "platform/ui/UiRect.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/ui/UiSystem.hpp"

namespace skid {

void UiRect::describe(Fields& fields) {
    fields("size", size)("anchor", anchor)("pivot", pivot);
}

void UiRect::onEnabled() {
    scene().system<UiSystem>();
}

}  // namespace skid
