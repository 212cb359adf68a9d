/*
 * Decides, when a car enters a zone, whether its CPU driver takes the zone's line. InitTriggersAI
 * has to fill l_Cars first. onVolumeEntered then counts the car's colliders in inside_, makes one
 * draw when the first arrives and moves the driver's target if the draw passes. onVolumeExited
 * counts the colliders out again, so that a later entry gets a new draw.
 */
#include "ai/TriggersAI.hpp"

#include <algorithm>

#include "ai/CarAI.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/math/Random.hpp"
#include "vehicle/CarController.hpp"
#include "vehicle/CarOf.hpp"

void TriggersAI::InitTriggersAI(const skid::RefList<CarController>& carAI) {
    for (const auto& car : carAI) {
        if (car)
            l_Cars.push_back(car->object().getComponent<CarAI>());
    }
}

void TriggersAI::onVolumeEntered(skid::Collider& other) {
    skid::SceneObject* car = carOf(other);
    if (!car)
        return;
    // Drops entries whose car no longer exists, as their exit may not come.
    std::erase_if(inside_, [](const Inside& in) { return !in.car; });
    auto it = std::find_if(inside_.begin(), inside_.end(), [car](const Inside& in) { return in.car == car; });
    if (it != inside_.end()) {
        ++it->colliders;
        return;
    }
    inside_.push_back({car, 1});

    skid::Random* random = context().random;
    // Without a generator r stays 0, so a rate of 0 or more passes the test below.
    const int r = random ? random->intRange(0, 101) : 0;
    for (std::size_t i = 0; i < l_Cars.size(); ++i) {
        CarAI* driver = l_Cars[i].get();
        if (!driver || &driver->object() != car || !driver->enabled())
            continue;
        if (i >= l_allowRandomValue.size() || i >= l_targetsValues.size() ||
            i >= successRate_BestTargetPos.size()) {
            if (!warnedShortLists_)
                skid::Log::error("Zorvel : The TriggerAI zone '" + object().name() +
                                 "' has shorter lists than the race has cars");
            warnedShortLists_ = true;
            continue;
        }
        // A rate of 60 lets a draw of 60 through and stops 61.
        if (r > successRate_BestTargetPos[i])
            continue;
        driver->allowRandomValues = l_allowRandomValue[i];
        if (driver->Target)
            driver->Target->transform().setLocalPosition({l_targetsValues[i], 0, 0});
    }
}

void TriggersAI::onVolumeExited(skid::Collider& other) {
    skid::SceneObject* car = carOf(other);
    auto it = std::find_if(inside_.begin(), inside_.end(), [car](const Inside& in) { return in.car == car; });
    // A car that came in with two colliders needs two exits before its entry goes.
    if (car && it != inside_.end() && --it->colliders <= 0)
        inside_.erase(it);
}
