#pragma once
// `race --autopilot`: the CPU driver takes the human slots too, so a headless race runs to the end
// with every car driving. Installed into a track scene before its first frame.
#include "platform/engine/Component.hpp"

namespace skid {
class Scene;
}

class RaceAutopilot : public skid::Component {
    SKID_COMPONENT(RaceAutopilot)
  public:
    // Adds the autopilot to `scene`; it acts once the race manager has created the cars.
    static void install(skid::Scene& scene);

    void onStart() override;
};
