#pragma once
// A car's dot on the minimap: a short line strip along the car, tinted by whether the car is
// player 1's. Set up once by the car after its player number is known; never shown in the menu.
#include "platform/engine/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/Material.hpp"

class MinimapMarkers : public skid::Component {
    SKID_COMPONENT(MinimapMarkers)
  public:
    skid::Color PlayerColor = skid::Color::white();
    skid::Color OpponentColor = skid::Color::white();
    skid::DataRef<skid::Material> PlayerMat;
    skid::DataRef<skid::Material> OpponentMat;
    // In the line strip's own space: along the car, rear to front.
    skid::Vec3 v3Start{0, 0, -3};
    skid::Vec3 v3End{0, 0, 3};
    float Size = 6;

    MinimapMarkers();
    void describe(skid::Fields& f) override;
    void onEnabled() override;

    void ChangeColors(int PlayerNum);
};
