#pragma once
// What the race HUD reads for a human player: the car in the player's slot (as the lap counter
// collected it) with its route follower, and the player's chase camera (as the race manager set it up).
namespace skid {
class Camera;
class Scene;
}  // namespace skid

class CarController;
class CarPathFollow;
class LapCounter;

class HudTargets {
  public:
    // Player 1's car, or player 2's when two humans race; null otherwise (slot 2 holds a CPU car in
    // a one-player race).
    static CarController* playerCar(const LapCounter& laps, int player);
    static CarPathFollow* playerFollower(const LapCounter& laps, int player);
    // The cars the lap counter collected (1 in a time trial, 4 in an arcade race).
    static int carsInRace(const LapCounter& laps);
    // A player's place in the race (frozen once finished), or 0.
    static int playerPlace(const LapCounter& laps, int player);
    // The camera of player 1 or 2's chase view, or null.
    static skid::Camera* playerCamera(const skid::Scene& scene, int player);
};
