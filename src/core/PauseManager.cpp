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
        if (auto* effect = fx->getComponent<skid::ParticleEffect>()) {
            // A stopped effect starts too: the toggle only knows playing or not.
            if (effect->isPlaying())
                effect->pause();
            else
                effect->play();
        }
    }
    if (LapCounter* lap = LapCounter::onTrack(s))
        lap->Pause();
}
