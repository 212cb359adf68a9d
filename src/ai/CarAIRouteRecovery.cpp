// The CPU driver's last resort on the route. A car that has gone the wrong way for a couple of
// seconds (a spin it did not leave, a wall it keeps seeing as it turns) or keeps moving without
// gaining ground (circling in a pocket off the road) is respawned, as a car stuck for good is.
#include <cmath>
#include <string>

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "vehicle/CarController.hpp"

namespace {

constexpr float kWrongWayRecoverSeconds = 2;
constexpr float kNoProgressRecoverSeconds = 5;
// Ground along the route that counts as progress; the follower's catch-up creeps by far less.
constexpr float kProgressStep = 1;

}  // namespace

float CarAI::routeProgress() const {
    if (!routeFollower_ || !routeFollower_->Track)
        return 0;
    return static_cast<float>(routeFollower_->iLapCounter) * routeFollower_->Track->length() +
           routeFollower_->progressDistance;
}

void CarAI::CheckRouteProgress() {
    CarController& car = *carController;
    if (b_Pause || car.raceIsFinished || !routeFollower_)
        return;
    const float progress = routeProgress();
    if (progress >= bestProgress_ + kProgressStep) {
        bestProgress_ = progress;
        movingWithoutProgress_ = 0;
    } else if (std::fabs(car._localVelovity()) >= kStuckSpeed) {
        // A car at rest is the stuck check's business, with its reversing first.
        movingWithoutProgress_ += context().time.deltaTime();
    }
    const bool wrongWay = routeFollower_->wrongWay().currentSeconds() >= kWrongWayRecoverSeconds;
    if (!wrongWay && movingWithoutProgress_ < kNoProgressRecoverSeconds)
        return;
    skid::Log::debug(std::string("CarAI: '") + object().name() +
                     (wrongWay ? "' keeps going the wrong way" : "' gains no ground") + "; respawn");
    car.RespawnTheCar();
}
