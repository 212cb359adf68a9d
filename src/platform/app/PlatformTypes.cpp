/*
 * Adds the platform's component types to a registry, three of them directly and the physics,
 * render and UI groups through their own functions.
 */
#include "platform/app/PlatformTypes.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/content/ComponentRegistry.hpp"
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "platform/ui/UiComponents.hpp"

namespace skid {

// GameApp::start calls this before the game's own registration callback.
void registerPlatformTypes(ComponentRegistry& registry) {
    registry.registerType<RouteCircuit>();
    registry.registerType<AudioSource>();
    registry.registerType<AudioListener>();
    registerPhysicsComponents(registry);
    registerRenderTypes(registry);
    registerUiComponents(registry);
}

}  // namespace skid
