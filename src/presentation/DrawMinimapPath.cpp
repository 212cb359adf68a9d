/*
 * Copies the route's points into the line strip on the same object, then switches itself off until
 * the next request. Enabling it draws only while isReady is set, whereas a direct call to DrawLine
 * draws regardless of the flag.
 */
#include "presentation/DrawMinimapPath.hpp"

#include <string>

#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/route/RouteCircuit.hpp"

void DrawMinimapPath::describe(skid::Fields& f) {
    f("StartColor", StartColor)("EndColor", EndColor)("PathWidth", PathWidth)(
        "waypointCircuit", waypointCircuit)("PathMaterial", PathMaterial)("line", line)("isReady", isReady);
}

void DrawMinimapPath::onEnabled() {
    if (isReady)
        DrawLine();
}

void DrawMinimapPath::onStart() {
    setEnabled(false);
}

void DrawMinimapPath::DrawLine() {
    auto* strip = object().getComponent<skid::LineStrip>();
    if (!strip) {
        skid::Log::warning("Zorvel : " + object().name() + " needs a LineStrip to draw the minimap route");
        return;
    }
    strip->material = PathMaterial;
    strip->startColor = StartColor;
    strip->endColor = EndColor;
    strip->startWidth = strip->endWidth = PathWidth;
    // The points below are world positions, so the strip must not apply its own object's transform
    // to them.
    strip->useWorldSpace = true;

    std::vector<skid::Vec3> points;
    if (waypointCircuit) {
        for (const auto& point : waypointCircuit->points) {
            // Empty entries are dropped here, so the count below covers only usable points.
            if (point)
                points.push_back(point->transform().position());
        }
    }
    if (points.empty()) {
        // Nothing to close a loop through: an empty line rather than a stray point at the origin.
        skid::Log::warning("Zorvel : " + object().name() + " has no route points to draw");
        strip->setPositionCount(0);
    } else {
        const int n = static_cast<int>(points.size());
        // One extra position closes the loop: 4 points give 5 positions, the last a copy of the
        // first.
        strip->setPositionCount(n + 1);
        for (int i = 0; i < n; ++i) {
            strip->setPosition(i, points[i]);
            skid::Log::debug("Path Point Add Count " + std::to_string(i));
        }
        strip->setPosition(n, points.front());
    }
    // Clearing the request means that enabling the component again draws nothing until isReady is
    // set anew.
    isReady = false;
    setEnabled(false);
}
