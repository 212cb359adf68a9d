#pragma once
// A car's running progress along the track's route, and the route target kept just ahead of it:
// the CPU driver steers toward the target, the lap counter ranks cars by laps and progress.
#include "ai/WrongWayMeter.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/route/RouteCircuit.hpp"

namespace skid {
class RigidBody;
}
class CarController;
class LapCounter;

class CarPathFollow : public skid::Component {
    SKID_COMPONENT(CarPathFollow)
  public:
    // How far ahead of the progress point the target runs, in world units.
    static constexpr float kTargetLookAhead = 1.45f;
    // Progress looks for the car this far ahead along the route, and follows it only while the car
    // is within kMaxOffRoute of that stretch (about two road widths): a car spun off or thrown
    // beside another stretch gets no progress until it is back.
    static constexpr float kCatchUpWindow = 15;
    static constexpr float kMaxOffRoute = 10;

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

    // Time spent moving against the route during the race (the HUD's wrong-way warning, results).
    const WrongWayMeter& wrongWay() const { return wrongWay_; }

  private:
    void followRoute(const skid::RouteCircuit& route);
    // The route distance, at or ahead of the progress, that the car's position stands at; the car's
    // distance from the route there goes to `offRoute`.
    float carDistanceAhead(const skid::RouteCircuit& route, float& offRoute) const;
    void measureWrongWay();
    void wrapAtLapEnd(const skid::RouteCircuit& route);

    skid::Ref<CarController> controller_;
    skid::Ref<skid::RigidBody> body_;
    WrongWayMeter wrongWay_;
    bool reportedNoLength_ = false;
};
