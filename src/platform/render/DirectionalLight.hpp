#pragma once
// The scene's sun: shines along its object's forward axis, with an ambient term for the shaded
// side. The first active one lights the scene; without one a default sun from above is used.
#include "platform/engine/Component.hpp"
#include "platform/math/Color.hpp"

namespace skid {

class DirectionalLight : public Component {
    SKID_COMPONENT(DirectionalLight)
  public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 0.85f;
    Color ambientColor{0.38f, 0.42f, 0.5f, 1};

    void describe(Fields& fields) override;
    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace skid
