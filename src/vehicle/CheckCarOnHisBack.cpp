/*
 * Respawns a car once its roof box has been in contact for long enough. onStart looks up the box,
 * onVolumeEntered starts the timer sequence by name and onVolumeExited stops it by the same name,
 * so the name registered in the constructor must match both. Without an enabled box no timer
 * starts; without a carController it runs out with no effect.
 */
#include "vehicle/CheckCarOnHisBack.hpp"

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "vehicle/CarController.hpp"

namespace {
constexpr float kSecondsOnBack = 2;
}  // namespace

CheckCarOnHisBack::CheckCarOnHisBack() {
    registerSequence("CarOnBackTimer", &CheckCarOnHisBack::CarOnBackTimer);
}

void CheckCarOnHisBack::describe(skid::Fields& f) {
    f("carController", carController)("b_Pause", b_Pause)("boxCollider", boxCollider);
}

void CheckCarOnHisBack::onStart() {
    boxCollider = object().getComponent<skid::BoxCollider>();
    if (!boxCollider)
        skid::Log::warning("Zorvel : CheckCarOnHisBack on '" + object().name() +
                           "' has no box collider; it never sees the car on its back");
    if (!carController)
        skid::Log::warning("Zorvel : CheckCarOnHisBack on '" + object().name() +
                           "' has no carController; a car on its back is not respawned by it");
}

void CheckCarOnHisBack::onVolumeEntered(skid::Collider& other) {
    // The route's trigger volumes and the start line lie across the road, not under a roof.
    if (!object().activeInHierarchy() || other.object().compareTag("TriggerStart") ||
        other.object().compareTag("TriggerAI"))
        return;
    if (boxCollider && boxCollider->enabled())
        startSequence("CarOnBackTimer");
}

void CheckCarOnHisBack::onVolumeExited(skid::Collider&) {
    stopSequence("CarOnBackTimer");
}

// Flips the state instead of setting it, so calls have to come in pairs to pause and resume.
void CheckCarOnHisBack::Pause() {
    b_Pause = !b_Pause;
}

skid::TimedSequence CheckCarOnHisBack::CarOnBackTimer() {
    // Local to the run, so a new contact counts from zero; a pause holds the value without ending
    // the sequence.
    float timer = 0;
    while (timer < kSecondsOnBack) {
        if (!b_Pause)
            timer = skid::moveTowards(timer, kSecondsOnBack, context().time.frameTime);
        co_await skid::nextFrame();
    }
    if (carController)
        carController->RespawnTheCar();
}
