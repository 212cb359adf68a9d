#pragma once
// A route trigger zone (tagged "TriggerAI") that may re-roll the lateral line of a CPU car entering
// it. The scene-set lists are parallel to l_Cars, which holds the race's drivers in slot order.
#include <vector>

#include "ai/CarAI.hpp"
#include "platform/engine/Component.hpp"

class CarController;

class TriggersAI : public skid::Component {
    SKID_COMPONENT(TriggersAI)
  public:
    bool SeeInspector = false;
    skid::RefList<CarAI> l_Cars;
    std::vector<bool> l_allowRandomValue;
    std::vector<float> l_targetsValues;
    std::vector<int> successRate_BestTargetPos;

    void describe(skid::Fields& f) override {
        f("SeeInspector", SeeInspector)("l_Cars", l_Cars)("l_allowRandomValue", l_allowRandomValue);
        f("l_targetsValues", l_targetsValues)("successRate_BestTargetPos", successRate_BestTargetPos);
    }

    // Appends the CPU driver of every car in the list, skipping empty slots.
    void InitTriggersAI(const skid::RefList<CarController>& carAI);
    void onVolumeEntered(skid::Collider& other) override;
    void onVolumeExited(skid::Collider& other) override;

  private:
    // A car enters with several colliders; only the first one in counts as the car entering.
    struct Inside {
        skid::Ref<skid::SceneObject> car;
        int colliders = 0;
    };
    std::vector<Inside> inside_;
    bool warnedShortLists_ = false;
};
