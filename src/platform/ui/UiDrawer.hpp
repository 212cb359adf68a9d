#pragma once
// Draws one widget object through a UiPainter: its picture (tinted by the state of the control that
// targets it), a slider's track, fill and handle, a toggle's box when it has no checkmark graphic, and
// its text, each faded by the panel opacity.
#include <unordered_map>

#include "platform/ui/UiNode.hpp"
#include "platform/ui/UiPainter.hpp"

namespace skid {

class SceneObject;
class UiRoles;

class UiDrawer {
  public:
    // State tints by the object whose picture shows them.
    using Tints = std::unordered_map<const SceneObject*, Color>;

    static void draw(const UiNode& node, const Tints& tints, UiPainter& painter, UiRoles& roles);

    // Channels clamped to 0..1 (tints above 1 show as full), alpha multiplied by `opacity`.
    static Color shown(Color c, float opacity);
    static Color multiply(Color a, Color b);
};

}  // namespace skid
