#pragma once
// Menu decoration: once started, scales a widget along two curves over its one run from 0 to 1;
// it plays once per component life.
#include "platform/engine/Component.hpp"
#include "platform/math/Curve.hpp"

class SimpleScale : public skid::Component {
    SKID_COMPONENT(SimpleScale)
  public:
    int speed = 2;
    skid::Curve curveX;
    skid::Curve curveY;
    float tmpTime = 0;
    skid::Ref<skid::SceneObject> targetWidget;
    bool startAnimation = false;

    void describe(skid::Fields& f) override;
    void onFrame() override;
};
