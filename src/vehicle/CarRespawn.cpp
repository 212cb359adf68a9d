// The car's respawn request: one respawn at a time, run by the car's "RepawnInitialization".
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneObject.hpp"
#include "vehicle/CarController.hpp"

void CarController::RespawnTheCar() {
    if (b_CarIsRespawning)
        return;
    b_CarIsRespawning = true;
    stopSequence("RepawnInitialization");
    if (!startSequence("RepawnInitialization")) {
        // Without the sequence nothing would ever clear the flag and the car could not respawn again.
        skid::Log::warning("CarController: '" + object().name() + "' cannot respawn: no respawn sequence");
        b_CarIsRespawning = false;
    }
}
