#pragma once
// The shipped game with player 1's car alone on a shipped track (TimeTrial), past the countdown:
// for tests that put the car somewhere and drive it by its touch flags.
#include <memory>

#include "game/ShippedGame.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "vehicle/CarController.hpp"

class SoloTrackRig {
  public:
    // False when the game, the track or the car did not come up.
    bool open(int carIndex = 0, const char* track = "Track_Harbour") {
        skid::Log::setLevel(skid::LogLevel::Warning);
        game = makeShippedGame(scratch.path());
        if (!game)
            return false;
        RaceChoices choices;
        choices.mode = "TimeTrial";
        choices.cars[0] = carIndex;
        scene = openShippedTrack(*game, choices, track);
        if (!scene)
            return false;
        game->runHeadless(2);
        car = scene->findComponent<CarController>();
        runSeconds(4);  // the countdown
        return car != nullptr;
    }
    ~SoloTrackRig() { skid::Log::setLevel(skid::LogLevel::Info); }

    void runSeconds(double s) { game->runHeadless(static_cast<std::uint64_t>(s * 60)); }
    // Puts the car down at rest, turned `yaw` degrees from +z.
    void place(skid::Vec3 position, float yaw) {
        car->transform().setPositionAndRotation(position, skid::Quat::euler(0, yaw, 0));
        car->rb->setVelocity(skid::Vec3::zero());
        car->rb->setAngularVelocity(skid::Vec3::zero());
    }

    skid::test::ScratchDirectory scratch;
    std::unique_ptr<skid::GameApp> game;
    skid::Scene* scene = nullptr;
    CarController* car = nullptr;
};
