#pragma once
// A car's running progress along the track's route, and the route target kept just ahead of it:
// the CPU driver steers toward the target, the lap counter ranks cars by laps and progress.
#include "platform/engine/SceneObject.hpp"
#include "platform/route/RouteCircuit.hpp"

class LapCounter;

class CarPathFollow : public skid::Component {
    SKID_COMPONENT(CarPathFollow)
  public:
    // How far ahead of the progress point the target runs, in world units.
    static constexpr float kTargetLookAhead = 1.45f;

    skid::Ref<skid::SceneObject> target;
    float progressDistance = 0;
    skid::Ref<skid::RouteCircuit> Track;
    skid::RoutePoint progressPoint{};
    int iLapCounter = 1;
    bool pathExist = false;
    skid::Ref<LapCounter> sLapCounter;
    skid::Ref<CarPathFollow> carPathFollow;

    // Out of line: the reference to LapCounter needs it complete.
    CarPathFollow();
    ~CarPathFollow() override;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onFrame() override;

  private:
    void followRoute(const skid::RouteCircuit& route);
    void wrapAtLapEnd(const skid::RouteCircuit& route);

    bool reportedNoLength_ = false;
};
