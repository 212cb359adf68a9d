#pragma once
// A race's physics rebuilt from a snapshot and stepped as a race steps it: each fixed step every
// car's driver (its rays and forces), the integration, then the sight lines of the frames a race
// renders in that step. Subclasses say what integrates: bare Bullet or the game's physics world.
#include <cstdint>
#include <vector>

#include "yardstick/RaceSnapshot.hpp"
#include "yardstick/YardstickCar.hpp"
#include "yardstick/YardstickDriver.hpp"

class YardstickWorld {
  public:
    static constexpr float kFixedStep = 0.02f;

    virtual ~YardstickWorld() = default;
    YardstickWorld(const YardstickWorld&) = delete;
    YardstickWorld& operator=(const YardstickWorld&) = delete;

    void step();

    std::uint64_t rays() const;
    const std::vector<YardstickDriver>& drivers() const { return drivers_; }
    const YardstickCar& car(std::size_t i) const { return *cars_[i]; }

  protected:
    explicit YardstickWorld(const RaceSnapshot& snapshot) : framesPerStep_(snapshot.framesPerStep) {}
    // Cars are added in the snapshot's order and outlive the world's stepping.
    void addDriven(YardstickCar& car, const CarSnapshot& snapshot);
    virtual void integrate() = 0;

  private:
    std::vector<YardstickCar*> cars_;
    std::vector<YardstickDriver> drivers_;
    float framesPerStep_;
    float frameDebt_ = 0;
};
