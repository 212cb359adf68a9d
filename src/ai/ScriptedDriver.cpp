#include "ai/ScriptedDriver.hpp"

#include <cmath>

#include "ai/CarAI.hpp"
#include "ai/CarPathFollow.hpp"
#include "platform/engine/Scene.hpp"
#include "vehicle/CarController.hpp"

namespace {
// Sideways over ahead, in the car's frame: past this the target counts as off to one side.
constexpr float kDeadZone = 0.05f;
// Past this the target has swung round behind the car's shoulder: brake (and so reverse) instead.
constexpr float kBrakeAbove = 1.5f;
}  // namespace

void ScriptedDriver::install(skid::Scene& scene) {
    scene.createObject("ScriptedDriver").addComponent<ScriptedDriver>();
}

void ScriptedDriver::steer(CarController& car) {
    if (!car.carPathFollow || !car.carPathFollow->target)
        return;
    const skid::Vec3 local =
        car.transform().inverseTransformPoint(car.carPathFollow->target->transform().position());
    const float side = local.z > 0.01f ? local.x / local.z : (local.x >= 0 ? 10.0f : -10.0f);
    car.b_btn_Left = side < -kDeadZone;
    car.b_btn_Right = side > kDeadZone;
    car.b_btn_Acce = std::fabs(side) < kBrakeAbove;
    car.b_btn_Break = !car.b_btn_Acce;
}

void ScriptedDriver::onPhysicsStep() {
    for (CarController* car : scene().findComponents<CarController>()) {
        if (!CarAI::drives(car->object()))
            steer(*car);
    }
}
