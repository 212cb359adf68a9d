/*
 * Hands twelve component types to the registry it is given, one call for each, and keeps no state
 * of its own. HudTargets, LapTimes and HudReadout are plain helper classes rather than components,
 * so they have no entry here.
 */
#include "presentation/PresentationTypes.hpp"

#include "platform/content/ComponentRegistry.hpp"
#include "presentation/Cam_Follow.hpp"
#include "presentation/DrawMinimapPath.hpp"
#include "presentation/LockOnWarning.hpp"
#include "presentation/MinimapCamera.hpp"
#include "presentation/MinimapMarkers.hpp"
#include "presentation/OrbitCamera.hpp"
#include "presentation/hud/AmmoDisplay.hpp"
#include "presentation/hud/FinishBanner.hpp"
#include "presentation/hud/PlayerHud.hpp"
#include "presentation/hud/PlayerViewArea.hpp"
#include "presentation/hud/VisibleWithPage.hpp"
#include "presentation/hud/WrongWayWarning.hpp"

// The type is all that a call passes, so a new component needs its header included above as well
// as a line here.
void registerPresentationTypes(skid::ComponentRegistry& registry) {
    registry.registerType<Cam_Follow>();
    registry.registerType<DrawMinimapPath>();
    registry.registerType<LockOnWarning>();
    registry.registerType<MinimapCamera>();
    registry.registerType<MinimapMarkers>();
    registry.registerType<OrbitCamera>();
    registry.registerType<AmmoDisplay>();
    registry.registerType<FinishBanner>();
    registry.registerType<PlayerHud>();
    registry.registerType<PlayerViewArea>();
    registry.registerType<VisibleWithPage>();
    registry.registerType<WrongWayWarning>();
}
