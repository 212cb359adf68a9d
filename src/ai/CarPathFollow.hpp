#pragma once
// A car's progress along the track's route and the route target kept just ahead of it. Minimal for
// now: the fields the car reads; the route following itself comes with the route follower's work.
#include "platform/engine/SceneObject.hpp"

class CarPathFollow : public skid::Component {
    SKID_COMPONENT(CarPathFollow)
  public:
    skid::Ref<skid::SceneObject> target;
    float progressDistance = 0;
    int iLapCounter = 1;
    bool pathExist = false;

    void describe(skid::Fields& f) override {
        f("target", target)("progressDistance", progressDistance)("iLapCounter", iLapCounter);
        f("pathExist", pathExist);
    }
};
