#include "ai/CarPathFollow.hpp"

#include <cmath>
#include <string>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/physics/RigidBody.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

CarPathFollow::CarPathFollow() = default;
CarPathFollow::~CarPathFollow() = default;

void CarPathFollow::describe(skid::Fields& f) {
    f("target", target)("progressDistance", progressDistance)("Track", Track)("iLapCounter", iLapCounter)(
        "pathExist", pathExist)("sLapCounter", sLapCounter)("carPathFollow", carPathFollow);
}

void CarPathFollow::onStart() {
    controller_ = object().getComponent<CarController>();
    body_ = object().getComponent<skid::RigidBody>();
    if (auto* car = controller_.get()) {
        if (skid::SceneObject* t = scene().find("P" + std::to_string(car->playerNumber) + "_Target"))
            target = t;
    }
    if (skid::SceneObject* path = scene().find("Track_Path"))
        Track = path->getComponent<skid::RouteCircuit>();
    pathExist = Track && Track->hasPoints();
    // Menu previews of a car have no route; on a track a car without a target gets no progress.
    if (pathExist && !target)
        skid::Log::warning("Zorvel : no route target for " + object().name() + "; its progress stays put");
    if (skid::SceneObject* line = scene().find("StartLine_lapCounter"))
        sLapCounter = line->getComponent<LapCounter>();
    carPathFollow = this;
}

void CarPathFollow::onFrame() {
    if (!Track)
        return;
    const skid::RouteCircuit& route = *Track;
    // A route of one point (or of coincident points) has no length to measure progress against.
    if (route.length() <= 0) {
        if (pathExist && !reportedNoLength_) {
            skid::Log::warning("Zorvel : the route of " + object().name() + " has no length; no progress");
            reportedNoLength_ = true;
        }
        return;
    }
    if (target && pathExist) {
        followRoute(route);
        measureWrongWay();
    }
    wrapAtLapEnd(route);
}

void CarPathFollow::followRoute(const skid::RouteCircuit& route) {
    skid::Transform& t = target->transform();
    t.setPosition(route.positionAt(progressDistance + kTargetLookAhead));
    progressPoint = route.routePoint(progressDistance);
    t.setRotation(skid::Quat::lookRotation(progressPoint.direction));

    // Closing half the gap along the route each frame catches up fast without passing the car; a
    // point already ahead of it is left alone, so progress never goes back.
    float offRoute = 0;
    const float carAt = carDistanceAhead(route, offRoute);
    if (offRoute <= kMaxOffRoute && carAt > progressDistance)
        progressDistance += 0.5f * (carAt - progressDistance);
}

float CarPathFollow::carDistanceAhead(const skid::RouteCircuit& route, float& offRoute) const {
    constexpr float kSampleStep = 0.5f;
    const skid::Vec3 car = transform().position();
    float nearest = progressDistance;
    offRoute = (progressPoint.position - car).magnitude();
    skid::RouteCircuit::Walk walk;
    for (float ahead = kSampleStep; ahead <= kCatchUpWindow; ahead += kSampleStep) {
        const float gap = (route.positionAt(progressDistance + ahead, walk) - car).magnitude();
        if (gap < offRoute) {
            offRoute = gap;
            nearest = progressDistance + ahead;
        }
    }
    // Between samples the car stands where it projects onto the route's tangent.
    const skid::RoutePoint at = route.routePoint(nearest);
    return nearest + skid::dot(car - at.position, at.direction);
}

// The body's velocity rather than the frame's movement: a rendered frame may run no physics step.
void CarPathFollow::measureWrongWay() {
    // Only a racing car's own driving counts: not the grid, a respawn glide or the lap after the finish.
    const bool racing = body_ && controller_ && !controller_->b_CountdownActivate &&
                        !controller_->b_CarIsRespawning && !controller_->raceIsFinished;
    if (racing)
        wrongWay_.advance(skid::dot(body_->velocity(), progressPoint.direction), context().time.deltaTime());
    else
        wrongWay_.breakStretch();
}

void CarPathFollow::wrapAtLapEnd(const skid::RouteCircuit& route) {
    if (progressDistance / route.length() <= 1)
        return;
    ++iLapCounter;
    if (sLapCounter)
        sLapCounter->displayLap(*this);
    progressDistance = std::fmod(progressDistance, route.length());
}
