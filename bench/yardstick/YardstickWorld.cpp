/*
 * Keeps cars and their drivers in two vectors paired by index, and steps them in a fixed order:
 * drivers, integration, then frame sight lines.
 */
#include "yardstick/YardstickWorld.hpp"

void YardstickWorld::addDriven(YardstickCar& car, const CarSnapshot& snapshot) {
    cars_.push_back(&car);
    drivers_.emplace_back(snapshot);
}

void YardstickWorld::step() {
    for (std::size_t i = 0; i < cars_.size(); ++i)
        drivers_[i].step(*cars_[i], kFixedStep);
    integrate();
    // At 0.5 frames per step the debt reaches 1 every second step, so the remainder must carry
    // over.
    for (frameDebt_ += framesPerStep_; frameDebt_ >= 1; frameDebt_ -= 1) {
        for (std::size_t i = 0; i < cars_.size(); ++i)
            drivers_[i].castFrameRays(*cars_[i]);
    }
}

std::uint64_t YardstickWorld::rays() const {
    std::uint64_t n = 0;
    for (const YardstickDriver& d : drivers_)
        n += d.rays();
    return n;
}
