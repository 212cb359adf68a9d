#pragma once
// A menu page's panel: its opacity, whether the controls inside it respond, and whether it catches
// the pointer at all. Groups nest: a page inside a non-interactable page does not respond either.
#include "platform/engine/Component.hpp"

namespace skid {

class PanelGroup : public Component {
    SKID_COMPONENT(PanelGroup)

    float opacity = 1;
    // False: the controls inside ignore pointer, focus and submit, and draw disabled.
    bool interactable = true;
    // False: pointers pass through the panel to whatever lies behind it.
    bool blocksPointer = true;

    void describe(Fields& fields) override;
    void onEnabled() override;

    // Every enabled group on `object` and above it lets its controls respond.
    static bool interactableAt(const SceneObject& object);
};

}  // namespace skid
