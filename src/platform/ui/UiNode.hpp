#pragma once
// One active widget object as the UI system sees it in a frame: where it is on the canvas and what
// the panel groups above it say about drawing and pointers.
#include "platform/render/Rect.hpp"

namespace skid {

class SceneObject;

struct UiNode {
    SceneObject* object = nullptr;
    Rect rect;
    float alpha = 1;           // product of the opacities of the panel groups on and above it
    bool blocks = true;        // every panel group on and above it blocks the pointer
    bool raycastable = false;  // something on it takes pointer hits (a control or a hit-test graphic)
};

}  // namespace skid
