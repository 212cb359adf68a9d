#include "presentation/MinimapMarkers.hpp"

#include "core/MenuScene.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/LineStrip.hpp"

MinimapMarkers::MinimapMarkers() {
    // The car reaches its marker by the operation's name (it knows nothing of the presentation).
    registerMessage("ChangeColors", &MinimapMarkers::ChangeColors);
}

void MinimapMarkers::describe(skid::Fields& f) {
    f("PlayerColor", PlayerColor)("OpponentColor", OpponentColor)("PlayerMat", PlayerMat)(
        "OpponentMat", OpponentMat)("v3Start", v3Start)("v3End", v3End)("Size", Size);
}

void MinimapMarkers::onEnabled() {
    // The menu's car preview has no minimap, and its camera would show the marker on the car.
    if (!menuSceneIsLoaded(*this))
        return;
    if (auto* strip = object().getComponent<skid::LineStrip>())
        strip->setEnabled(false);
}

void MinimapMarkers::ChangeColors(int PlayerNum) {
    auto* strip = object().getComponent<skid::LineStrip>();
    if (!strip) {
        skid::Log::warning("Zorvel : " + object().name() + " needs a LineStrip for its minimap marker");
        return;
    }
    strip->setPositionCount(2);
    strip->setPosition(0, v3Start);
    strip->setPosition(1, v3End);
    strip->startWidth = Size;
    // Player 2 and the CPU cars share the opponent look.
    const bool first = PlayerNum == 1;
    strip->material = first ? PlayerMat : OpponentMat;
    strip->startColor = strip->endColor = first ? PlayerColor : OpponentColor;
    // Player 1 finds their own car on top when cars bunch up.
    strip->sortingOrder = first ? 1 : 0;
}
