#include "presentation/LockOnWarning.hpp"

#include <cmath>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Scene.hpp"
#include "presentation/hud/HudTargets.hpp"
#include "vehicle/CarController.hpp"
#include "weapons/LiveRockets.hpp"
#include "weapons/Rocket.hpp"

void LockOnWarning::describe(skid::Fields& f) {
    f("playerNumber", playerNumber)("obj_Message", obj_Message)("blinksPerSecond", blinksPerSecond)(
        "lapCounter", lapCounter);
}

void LockOnWarning::onStart() {
    if (!lapCounter)
        lapCounter = LapCounter::onTrack(scene());
    if (obj_Message)
        obj_Message->setActive(false);
}

bool LockOnWarning::rocketLockedOn(const CarController& car) {
    // The scene's rockets are listed by themselves: walking the scene for them every frame cost as
    // much as the cars' own rays.
    for (const skid::Ref<Rocket>& rocket : scene().system<LiveRockets>().all()) {
        // The launcher aims at whatever part of the car its sight line met.
        const skid::SceneObject* aimed = rocket->target.get();
        if (rocket->isStarted && !rocket->isDestroyed && aimed && rocket->object().activeInHierarchy() &&
            (aimed == &car.object() || aimed->isDescendantOf(car.object())))
            return true;
    }
    return false;
}

void LockOnWarning::onFrame() {
    if (!obj_Message)
        return;
    const CarController* car = lapCounter ? HudTargets::playerCar(*lapCounter, playerNumber) : nullptr;
    const bool locked = car && !car->b_Pause && rocketLockedOn(*car);
    blinkClock_ = locked ? blinkClock_ + context().time.frameTime : 0;
    // On for the first half of each blink, starting the moment the lock begins.
    const bool show = locked && std::fmod(blinkClock_ * blinksPerSecond, 1.0f) < 0.5f;
    if (obj_Message->activeSelf() != show)
        obj_Message->setActive(show);
}
