#include "presentation/Cam_Follow.hpp"

#include "platform/render/Camera.hpp"
#include "vehicle/CarController.hpp"

void Cam_Follow::InitCamera(CarController* car, bool b_Splitscreen) {
    if (car)
        target = car->camTarget;
    if (!b_Splitscreen)
        return;
    if (auto* camera = object().getComponent<skid::Camera>())
        camera->setViewport({0, 0, 0.5f, 1});
}
