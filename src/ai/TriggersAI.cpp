#include "ai/TriggersAI.hpp"

#include "ai/CarAI.hpp"
#include "platform/engine/SceneObject.hpp"
#include "vehicle/CarController.hpp"

void TriggersAI::InitTriggersAI(const skid::RefList<CarController>& carAI) {
    for (const auto& car : carAI) {
        if (car)
            l_Cars.push_back(car->object().getComponent<CarAI>());
    }
}
