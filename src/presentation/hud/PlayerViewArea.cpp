/*
 * Fits its object's rectangle to the player's camera viewport on every late frame. The camera is
 * looked up until found and then kept; while it is missing or inactive the rectangle stays as it
 * was last placed.
 */
#include "presentation/hud/PlayerViewArea.hpp"

#include "platform/engine/Scene.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "presentation/hud/HudTargets.hpp"

void PlayerViewArea::onLateFrame() {
    auto* rect = object().getComponent<skid::UiRect>();
    if (!view_)
        view_ = HudTargets::playerCamera(scene(), playerNumber);
    const skid::Camera* view = view_.get();
    if (!rect || !view || !view->isActiveAndEnabled())
        return;
    const skid::Rect window = scene().system<skid::UiSystem>().mapping().visibleArea();
    const skid::Rect parent =
        object().parent() ? skid::UiLayout::placementOf(*object().parent()).rect : window;
    rect->anchor = rect->pivot = {0, 0};
    // The viewport is in fractions of the window: a width of 0.5 in a window 1920 wide gives 960.
    rect->size = {view->viewportWidth * window.width, view->viewportHeight * window.height};
    const float x = window.x + view->viewportX * window.width;
    const float y = window.y + view->viewportY * window.height;
    // The position is local, so the parent's corner is taken off: x = 960 under a parent starting
    // at 100 becomes 860.
    transform().setLocalPosition({x - parent.x, y - parent.y, 0});
}
