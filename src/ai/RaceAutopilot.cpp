#include "ai/RaceAutopilot.hpp"

#include "ai/CarAI.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "vehicle/CarController.hpp"

void RaceAutopilot::install(skid::Scene& scene) {
    scene.createObject("RaceAutopilot").addComponent<RaceAutopilot>();
}

void RaceAutopilot::onStart() {
    // Created after the scene's own objects, so this runs after the race manager made the cars and
    // before their first step.
    int taken = 0;
    for (skid::SceneObject* object : scene().findAllWithTag("Car")) {
        auto* car = object->getComponent<CarController>();
        auto* driver = object->getComponent<CarAI>();
        if (!car || !driver || driver->enabled())
            continue;
        driver->setEnabled(true);
        car->carAI = driver;
        // The car may already have taken its human flag at its own start.
        car->b_AutoAcceleration = true;
        ++taken;
    }
    skid::Log::debug("Autopilot: the CPU driver takes " + std::to_string(taken) + " human car(s)");
}
