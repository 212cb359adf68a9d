#pragma once
// The yardstick's driver for one car: each step it casts the rays a race step casts for that car
// (wheels, slope probe, look-ahead, sight lines, chase camera) and pushes it along its route at race
// speed with springs, drive, grip and steering; each rendered frame, the launchers' sight lines.
// A car no CPU drives (a player's with no input, in the benchmark) only sits on its springs.
#include <cstdint>
#include <vector>

#include "yardstick/RaceSnapshot.hpp"
#include "yardstick/YardstickCar.hpp"

class YardstickDriver {
  public:
    explicit YardstickDriver(const CarSnapshot& snapshot);

    void step(YardstickCar& car, float dt);
    void castFrameRays(YardstickCar& car);

    float distanceDriven() const { return driven_; }
    int respawns() const { return respawns_; }
    std::uint64_t rays() const { return rays_; }

  private:
    std::optional<float> cast(YardstickCar& car, const CarRay& ray, bool throughSelf);
    void castLookAhead(YardstickCar& car);
    int springs(YardstickCar& car, float dt);
    void pushAlongRoute(YardstickCar& car, float dt);
    void respawnWhenStuck(YardstickCar& car, float dt);

    CarSnapshot snapshot_;
    std::vector<float> compression_;
    std::size_t next_ = 0;  // route point aimed at
    float stuck_ = 0;
    float driven_ = 0;
    int respawns_ = 0;
    std::uint64_t rays_ = 0;
};
