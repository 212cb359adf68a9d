#pragma once
// A route trigger zone (tagged "TriggerAI") that re-rolls the lateral line of the CPU cars entering
// it. Minimal for now: the race manager's hand-over of the race's cars; the zone's reaction comes
// with the CPU driver's own work.
#include "ai/CarAI.hpp"
#include "platform/engine/Component.hpp"

class CarController;

class TriggersAI : public skid::Component {
    SKID_COMPONENT(TriggersAI)
  public:
    // The CPU drivers of the race's cars, in slot order (parallel to the zone's scene-set lists).
    skid::RefList<CarAI> l_Cars;

    void describe(skid::Fields& f) override { f("l_Cars", l_Cars); }

    // Appends the CPU driver of every car in the list, skipping empty slots.
    void InitTriggersAI(const skid::RefList<CarController>& carAI);
};
