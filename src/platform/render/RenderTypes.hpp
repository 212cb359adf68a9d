#pragma once
// Registers the render module's components and data assets with a type registry (the content
// module's ComponentRegistry), so scene files can name them. A template, because this module
// does not depend on content.
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEffect.hpp"

namespace skid {

template <class Registry>
void registerRenderTypes(Registry& registry) {
    registry.template registerType<Camera>();
    registry.template registerType<MeshRenderer>();
    registry.template registerType<BlobShadow>();
    registry.template registerType<DirectionalLight>();
    registry.template registerType<LineStrip>();
    registry.template registerType<ParticleEffect>();
    registry.template registerAsset<Material>();
    registry.template registerAsset<Mesh>();
}

}  // namespace skid
