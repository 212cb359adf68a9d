#pragma once
// The display settings a scene starts with: the target frame rate, and the screen resolution and
// quality level kept from an earlier run.
#include "platform/engine/Component.hpp"

class FrameRateSetting : public skid::Component {
    SKID_COMPONENT(FrameRateSetting)
  public:
    int frameRate = 15;

    FrameRateSetting();
    void describe(skid::Fields& f) override { f("frameRate", frameRate); }
    void onStart() override;

    void SetFrameRate(int rate);
};
