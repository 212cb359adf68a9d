#include "presentation/PresentationTypes.hpp"

#include "platform/content/ComponentRegistry.hpp"
#include "presentation/Cam_Follow.hpp"

void registerPresentationTypes(skid::ComponentRegistry& registry) {
    registry.registerType<Cam_Follow>();
}
