/*
 * Tracks a scene's live renderers and bakes the static ones into batches on demand. add() and
 * remove() set staticDirty_ when a static renderer comes or goes, and the next staticBatches()
 * call rebuilds everything from the registered meshes.
 */
#include "platform/render/RenderSystem.hpp"

#include <algorithm>

#include "platform/engine/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Renderer.hpp"

namespace skid {

void RenderSystem::render() {
    if (Renderer* r = scene().context().renderer)
        r->drawScene(*this);
}

void RenderSystem::add(MeshRenderer* m) {
    meshes_.push_back(m);
    if (m->isStatic)
        staticDirty_ = true;
}

void RenderSystem::remove(MeshRenderer* m) {
    drop(meshes_, m);
    if (m->isStatic)
        staticDirty_ = true;
}

std::vector<Camera*> RenderSystem::camerasInDrawOrder() const {
    // Sorts a copy, so the registration order that breaks ties is kept.
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

const std::vector<StaticBatch>& RenderSystem::staticBatches() {
    if (!staticDirty_)
        return batches_;
    staticDirty_ = false;
    std::vector<StaticPiece> pieces;
    for (const MeshRenderer* m : meshes_) {
        if (!m->isStatic)
            continue;
        // Transform, material and layer are captured at this moment; later changes to them show
        // only after the batches are marked dirty again. Renderers without a drawable mesh are
        // skipped.
        if (auto mesh = m->resolvedMesh())
            pieces.push_back({mesh, Mat4::world(m->transform()), m->materialParams(), m->object().layer()});
    }
    batches_ = StaticBatcher::build(pieces);
    return batches_;
}

}  // namespace skid
