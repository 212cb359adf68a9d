#include "presentation/MinimapCamera.hpp"

#include <algorithm>
#include <limits>

#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineStrip.hpp"
#include "presentation/hud/VisibleWithPage.hpp"

namespace {

// Above the route's highest point: far enough that no scenery pokes through the near plane.
constexpr float kHeightAbove = 100;
// A very long or very narrow track still gets a map that is readable across.
constexpr float kMinAspect = 0.6f;
constexpr float kMaxAspect = 1.7f;
// The race canvas's page that holds the race view's own panels.
constexpr int kRacePage = 5;

}  // namespace

void MinimapCamera::describe(skid::Fields& f) {
    f("playerView", playerView)("mapLine", mapLine)("corner", corner)(
        "cornerInSplitScreen", cornerInSplitScreen)("size", size)("margin", margin)("border", border);
}

void MinimapCamera::onStart() {
    auto* camera = object().getComponent<skid::Camera>();
    if (!camera || !mapLine) {
        skid::Log::warning("Zorvel : " + object().name() +
                           " needs a Camera and a mapLine to show the minimap");
        setEnabled(false);
        return;
    }
    for (const std::string* where : {&corner, &cornerInSplitScreen}) {
        if (*where != "TopLeft" && *where != "TopRight" && *where != "BottomLeft" && *where != "BottomRight")
            skid::Log::warning("Zorvel : " + object().name() + " has no corner named \"" + *where +
                               "\"; the map goes to the bottom right");
    }
    const int layer = mapLine->object().layer();
    camera->cullingMask = 1 << layer;
    camera->orthographic = true;
    if (playerView)
        playerView->cullingMask &= ~(1 << layer);
    measureRoute();
    transform().setEulerAngles({90, 0, 0});
    transform().setPosition({frame_.x + frame_.width / 2, top_ + kHeightAbove, frame_.y + frame_.height / 2});
    camera->nearClip = 1;
    camera->farClip = kHeightAbove * 2 + (top_ - mapLine->transform().position().y);
}

void MinimapCamera::measureRoute() {
    float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = -minX, maxZ = -minX;
    top_ = -minX;
    for (const skid::Vec3& p : mapLine->worldPositions()) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
        top_ = std::max(top_, p.y);
    }
    if (minX > maxX) {
        // No route drawn: a small square around the line's object, so the view stays sane.
        const skid::Vec3 at = mapLine->transform().position();
        minX = maxX = at.x;
        minZ = maxZ = at.z;
        top_ = at.y;
    }
    frame_ = {minX - border, minZ - border, maxX - minX + 2 * border, maxZ - minZ + 2 * border};
}

void MinimapCamera::onLateFrame() {
    auto* camera = object().getComponent<skid::Camera>();
    if (!camera)
        return;
    const bool shown = playerView && playerView->isActiveAndEnabled() &&
                       VisibleWithPage::pageShown(scene(), kRacePage, menu_).value_or(true);
    if (camera->enabled() != shown)
        camera->setEnabled(shown);
    if (shown)
        fitInto(playerView->pixelRect(), playerView->screenWidth(), playerView->screenHeight());
}

void MinimapCamera::fitInto(skid::PixelRect view, int screenWidth, int screenHeight) {
    auto* camera = object().getComponent<skid::Camera>();
    if (!camera || screenWidth <= 0 || screenHeight <= 0 || frame_.height <= 0)
        return;
    const bool split = playerView && playerView->viewportWidth < 0.99f;
    const std::string& where = split ? cornerInSplitScreen : corner;
    const float aspect = std::clamp(frame_.width / frame_.height, kMinAspect, kMaxAspect);
    // Measured against the height of a 16:9 window as wide as this one, so a tall window does not
    // blow the map up; a split-screen half keeps the full window's map.
    const float reference = std::min<float>(view.height, screenWidth * 9.0f / 16.0f);
    const float gap = margin * reference;
    const float longest = size * reference;
    float width = aspect >= 1 ? longest : longest * aspect;
    float height = aspect >= 1 ? longest / aspect : longest;
    if (const float room = view.width - 2 * gap; width > room && room > 0) {
        height *= room / width;
        width = room;
    }
    const bool left = where.find("Left") != std::string::npos;
    const bool top = where.find("Top") != std::string::npos;
    const float x = left ? view.x + gap : view.x + view.width - gap - width;
    const float y = top ? view.y + view.height - gap - height : view.y + gap;
    camera->setViewport({x / screenWidth, y / screenHeight, width / screenWidth, height / screenHeight});
    // Half the map's height in world units, wide enough that the frame fits across as well.
    camera->orthographicSize = std::max(frame_.height, frame_.width * height / width) / 2;
}
