#include "ai/CarPathFollow.hpp"

#include <cmath>
#include <string>

#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

CarPathFollow::CarPathFollow() = default;
CarPathFollow::~CarPathFollow() = default;

void CarPathFollow::describe(skid::Fields& f) {
    f("target", target)("progressDistance", progressDistance)("Track", Track)("iLapCounter", iLapCounter)(
        "pathExist", pathExist)("sLapCounter", sLapCounter)("carPathFollow", carPathFollow);
}

void CarPathFollow::onStart() {
    if (auto* car = object().getComponent<CarController>()) {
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
    if (target && pathExist)
        followRoute(route);
    wrapAtLapEnd(route);
}

void CarPathFollow::followRoute(const skid::RouteCircuit& route) {
    skid::Transform& t = target->transform();
    t.setPosition(route.routePoint(progressDistance + kTargetLookAhead).position);
    progressPoint = route.routePoint(progressDistance);
    t.setRotation(skid::Quat::lookRotation(progressPoint.direction));

    // Closing half the straight-line gap each frame catches up fast without passing the car; a point
    // already ahead of it is left alone, so progress never goes back.
    const skid::Vec3 delta = progressPoint.position - transform().position();
    if (skid::dot(delta, progressPoint.direction) < 0)
        progressDistance += 0.5f * delta.magnitude();
}

void CarPathFollow::wrapAtLapEnd(const skid::RouteCircuit& route) {
    if (progressDistance / route.length() <= 1)
        return;
    ++iLapCounter;
    if (sLapCounter)
        sLapCounter->displayLap(*this);
    progressDistance = std::fmod(progressDistance, route.length());
}
