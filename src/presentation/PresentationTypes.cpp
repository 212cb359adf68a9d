#include "presentation/PresentationTypes.hpp"

#include "platform/content/ComponentRegistry.hpp"
#include "presentation/Cam_Follow.hpp"
#include "presentation/DrawMinimapPath.hpp"
#include "presentation/MinimapCamera.hpp"
#include "presentation/MinimapMarkers.hpp"
#include "presentation/OrbitCamera.hpp"

void registerPresentationTypes(skid::ComponentRegistry& registry) {
    registry.registerType<Cam_Follow>();
    registry.registerType<DrawMinimapPath>();
    registry.registerType<MinimapCamera>();
    registry.registerType<MinimapMarkers>();
    registry.registerType<OrbitCamera>();
}
