/*
 * Hands an enabled shadow to the scene's RenderSystem and takes it back on disable, where a
 * missing system is simply skipped.
 */
#include "platform/render/BlobShadow.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/render/RenderSystem.hpp"

namespace skid {

void BlobShadow::describe(Fields& f) {
    f("size", size)("offset", offset)("opacity", opacity);
}

void BlobShadow::onEnabled() {
    scene().system<RenderSystem>().add(this);
}

void BlobShadow::onDisabled() {
    if (auto* s = scene().findSystem<RenderSystem>())
        s->remove(this);
}

}  // namespace skid
