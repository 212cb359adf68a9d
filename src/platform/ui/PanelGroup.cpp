/*
 * Answers whether a control may respond by walking up its parents in search of a blocking group.
 */
#include "platform/ui/PanelGroup.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/ui/UiSystem.hpp"

namespace skid {

void PanelGroup::describe(Fields& fields) {
    fields("opacity", opacity)("interactable", interactable)("blocksPointer", blocksPointer);
}

void PanelGroup::onEnabled() {
    scene().system<UiSystem>();
}

// The walk starts at the object itself. One enabled, non-interactable group is enough to block;
// disabled groups are ignored, and no groups at all means true.
bool PanelGroup::interactableAt(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<const PanelGroup*>(c.get());
            if (g && g->enabled() && !g->interactable)
                return false;
        }
    }
    return true;
}

}  // namespace skid
