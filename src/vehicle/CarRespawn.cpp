// The car's recovery: one respawn at a time, run by "RepawnInitialization". The car vanishes in a
// cloud, glides to the checkpoint nearest its route target and comes back once the spot is free.
#include <cmath>
#include <numbers>
#include <vector>

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/physics/Collider.hpp"
#include "vehicle/CarController.hpp"

using skid::Quat;
using skid::Vec3;

namespace {
// How far above its checkpoint a car comes back, so it drops onto its wheels.
constexpr float kRespawnHeight = 0.5f;
}  // namespace

void CarController::RespawnTheCar() {
    if (b_CarIsRespawning)
        return;
    b_CarIsRespawning = true;
    stopSequence("RepawnInitialization");
    if (startSequence("RepawnInitialization")) {
        ++respawnCount;
        return;
    }
    // Without the sequence nothing would ever clear the flag and the car could not respawn again.
    skid::Log::warning("CarController: '" + object().name() + "' cannot respawn: no respawn sequence");
    b_CarIsRespawning = false;
}

void CarController::onVolumeEntered(skid::Collider& other) {
    if (other.object().compareTag("RespawnZone"))
        RespawnTheCar();
}

skid::SceneObject* CarController::FindClosestCheckpoint() {
    const std::vector<skid::SceneObject*> checkpoints = scene().findAllWithTag("Checkpoint");
    if (checkpoints.empty())
        return nullptr;
    Vec3 from = transform().position();
    if (carPathFollow && carPathFollow->target)
        from = carPathFollow->target->transform().position();
    else
        warnOnce(warnedNoTarget_,
                 "CarController: '" + object().name() +
                     "' has no route target; it respawns at the checkpoint nearest to itself");
    skid::SceneObject* closest = nullptr;
    float closestDistance = 0;
    for (skid::SceneObject* checkpoint : checkpoints) {
        const float d = (checkpoint->transform().position() - from).sqrMagnitude();
        if (!closest || d < closestDistance) {
            closest = checkpoint;
            closestDistance = d;
        }
    }
    return closest;
}

void CarController::stopDriverForRespawn() {
    // The driver's stop also undoes what its sequences were doing (its give-way lowers the drive
    // force, its bump reaction holds the pedals) and frees it to drive forward again.
    if (carAI)
        carAI->StopCo();
}

bool CarController::advanceRespawnProgress(float& progress) {
    if (b_Pause)
        return false;
    progress = skid::moveTowards(progress, 1, context().time.frameTime);
    return true;
}

skid::TimedSequence CarController::RepawnInitialization() {
    if (b_AutoAcceleration)
        stopDriverForRespawn();
    skid::Ref<skid::SceneObject> cloud;
    if (RespawnCloud)
        cloud =
            &scene().instantiate(*RespawnCloud, transform().position(), RespawnCloud->transform().rotation());
    else
        warnOnce(warnedNoCloud_, "CarController: '" + object().name() + "' has no RespawnCloud to show");
    // Each phase runs on a progress of its own: the landing refresh restarts the car's shared `t`
    // whenever the car touches down, and a shared value would cut the hold, glide and guard short.
    float progress = 0;
    DeactivateCar();

    Vec3 position = transform().position();
    // With no checkpoint the car comes back where it vanished, so it is never left hidden.
    Vec3 spot = position;
    Quat spotRotation = transform().rotation();
    if (skid::SceneObject* checkpoint = FindClosestCheckpoint()) {
        spot = checkpoint->transform().position() + Vec3{0, kRespawnHeight, 0};
        spotRotation = checkpoint->transform().rotation();
    } else {
        warnOnce(warnedNoCheckpoint_, "Zorvel : no object tagged \"Checkpoint\" in the scene; '" +
                                          object().name() + "' comes back where it vanished");
    }

    while (progress < 1) {
        advanceRespawnProgress(progress);
        co_await skid::nextFrame();
    }
    progress = 0;
    while (progress < 1) {
        // A paused glide stands still instead of creeping on with the last blend.
        if (advanceRespawnProgress(progress)) {
            if (progress >= 1) {
                // The blend's arithmetic could miss by a rounding step; the glide ends on the spot.
                transform().setPositionAndRotation(spot, spotRotation);
            } else {
                const float e = 1 - std::cos(progress * std::numbers::pi_v<float> / 2);
                position = skid::lerp(position, spot, e);
                transform().setPositionAndRotation(position,
                                                   Quat::nlerp(transform().rotation(), spotRotation, e));
            }
        }
        co_await skid::nextFrame();
    }

    if (cloud)
        scene().destroy(*cloud);
    ActivateCar();
    progress = 0;
    if (b_AutoAcceleration) {
        b_CarIsRespawning = false;
        co_return;
    }
    // A human car may not ask again until a second after it was put back.
    while (progress < 1) {
        advanceRespawnProgress(progress);
        co_await skid::nextFrame();
    }
    b_CarIsRespawning = false;
}

void CarController::warnOnce(bool& warned, const std::string& text) {
    if (warned)
        return;
    warned = true;
    skid::Log::warning(text);
}
