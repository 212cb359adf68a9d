/*
 * Keeps the light in its scene's RenderSystem while it is enabled, which is where FrameBuilder
 * looks for the sun.
 */
#include "platform/render/DirectionalLight.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/render/RenderSystem.hpp"

namespace skid {

void DirectionalLight::describe(Fields& f) {
    f("color", color)("intensity", intensity)("ambientColor", ambientColor);
}

void DirectionalLight::onEnabled() {
    scene().system<RenderSystem>().add(this);
}

void DirectionalLight::onDisabled() {
    // With no RenderSystem there is nothing to unregister from.
    if (auto* s = scene().findSystem<RenderSystem>())
        s->remove(this);
}

}  // namespace skid
