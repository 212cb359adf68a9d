#pragma once
// The minimap's route: a closed line through the track's own route points (not the smoothed curve
// between them), drawn once by the line strip on this object and seen only by the overhead views.
#include "platform/engine/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/Material.hpp"
#include "platform/route/RouteCircuit.hpp"

class DrawMinimapPath : public skid::Component {
    SKID_COMPONENT(DrawMinimapPath)
  public:
    skid::Color StartColor = skid::Color::white();
    skid::Color EndColor = skid::Color::white();
    float PathWidth = 2;
    skid::Ref<skid::RouteCircuit> waypointCircuit;
    skid::DataRef<skid::Material> PathMaterial;
    // Not read: the line strip on this object is the one drawn.
    skid::Ref<skid::LineStrip> line;
    // Set in the scene to ask for a drawing; each drawing clears it.
    bool isReady = false;

    void describe(skid::Fields& f) override;
    void onEnabled() override;
    void onStart() override;

    void DrawLine();
};
