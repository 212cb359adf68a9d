/*
 * Looks up a human player's car, follower, place and camera on request, keeping no state.
 * playerCar is the gate: playerFollower and playerPlace ask it first, so a CPU car in slot 2 or an
 * empty slot yields null or 0 from them too. playerCamera goes through the "Game_Manager" object
 * instead and does not ask whether player 2 is human.
 */
#include "presentation/hud/HudTargets.hpp"

#include "core/Game_Manager.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/Camera.hpp"
#include "presentation/Cam_Follow.hpp"
#include "race/LapCounter.hpp"

namespace {

bool hasPlayer(const LapCounter& laps, int player) {
    return player == 1 || (player == 2 && !laps.player2IsManageByCPU);
}

}  // namespace

CarController* HudTargets::playerCar(const LapCounter& laps, int player) {
    // Players count from 1 and slots from 0: player 2 needs two entries and reads index 1.
    // hasPlayer runs first, so 0 or a negative number never reaches the cast.
    if (!hasPlayer(laps, player) || laps.carController.size() < static_cast<std::size_t>(player))
        return nullptr;
    return laps.carController[player - 1].get();
}

CarPathFollow* HudTargets::playerFollower(const LapCounter& laps, int player) {
    if (!playerCar(laps, player) || laps.car.size() < static_cast<std::size_t>(player))
        return nullptr;
    return laps.car[player - 1].get();
}

int HudTargets::carsInRace(const LapCounter& laps) {
    int cars = 0;
    // Empty slots are not counted, so the result can be smaller than the list.
    for (const auto& c : laps.carController)
        cars += c ? 1 : 0;
    return cars;
}

int HudTargets::playerPlace(const LapCounter& laps, int player) {
    // carPosition is a list of its own, so its length is checked separately from carController's.
    if (!playerCar(laps, player) || laps.carPosition.size() < static_cast<std::size_t>(player))
        return 0;
    return laps.carPosition[player - 1];
}

skid::Camera* HudTargets::playerCamera(const skid::Scene& scene, int player) {
    const skid::SceneObject* holder = scene.find("Game_Manager");
    const auto* manager = holder ? holder->getComponent<Game_Manager>() : nullptr;
    if (!manager || player < 1 || player > 2)
        return nullptr;
    const Cam_Follow* follow = (player == 1 ? manager->cam_P1 : manager->cam_P2).get();
    return follow ? follow->object().getComponent<skid::Camera>() : nullptr;
}
