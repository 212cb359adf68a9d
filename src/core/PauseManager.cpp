/*
 * Passes one pause call on to each part of the race, found in the scene by object name or tag. The
 * parts receive a toggle and not the new state, so they agree with paused_ only as long as nothing
 * else toggles them on their own.
 */
#include "core/PauseManager.hpp"

#include "ai/CarAI.hpp"
#include "core/Countdown.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/ParticleEffect.hpp"
#include "presentation/Cam_Follow.hpp"
#include "race/LapCounter.hpp"
#include "vehicle/CarController.hpp"

PauseManager::PauseManager() {
    registerMessage("PauseGame", &PauseManager::PauseGame);
}

void PauseManager::PauseGame() {
    paused_ = !paused_;
    skid::Scene& s = scene();
    if (skid::SceneObject* gm = s.find("Game_Manager")) {
        if (auto* countdown = gm->getComponent<Countdown>())
            countdown->Pause();
    }
    // The search runs afresh on each call: a car added between pause and resume would get only the
    // second toggle.
    for (skid::SceneObject* car : s.findAllWithTag("Car")) {
        if (auto* controller = car->getComponent<CarController>())
            controller->Pause();
        if (auto* ai = car->getComponent<CarAI>())
            ai->Pause();
    }
    for (skid::SceneObject* cam : s.findAllWithTag("CarCamera")) {
        if (auto* follow = cam->getComponent<Cam_Follow>())
            follow->Pause();
    }
    for (skid::SceneObject* fx : s.findAllWithTag("ParticleSystem")) {
        // Only what is playing freezes: an effect that has ended stays ended instead of replaying.
        if (auto* effect = fx->getComponent<skid::ParticleEffect>())
            effect->togglePause();
    }
    if (LapCounter* lap = LapCounter::onTrack(s))
        lap->Pause();
}
