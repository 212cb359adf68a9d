#include "platform/app/PlatformTypes.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/content/ComponentRegistry.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "platform/ui/UiComponents.hpp"

namespace skid {

void registerPlatformTypes(ComponentRegistry& registry) {
    registry.registerType<RouteCircuit>();
    registry.registerType<AudioSource>();
    registry.registerType<AudioListener>();
    registry.registerType<Camera>();
    registry.registerType<MeshRenderer>();
    registry.registerType<BlobShadow>();
    registry.registerType<DirectionalLight>();
    registry.registerType<LineStrip>();
    registry.registerType<ParticleEffect>();
    registerUiComponents(registry);
}

}  // namespace skid
