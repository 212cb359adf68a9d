#pragma once
// Random input as a careless player (or a cat on the keyboard) makes it: keys held for a moment, mostly
// the ones menus and cars answer to, gamepads plugged in and pulled out with their buttons and sticks,
// the mouse, the wheel and up to three fingers. The same seed gives the same storm.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/devices/InputDevices.hpp"

namespace soak {

class InputStorm {
  public:
    explicit InputStorm(std::uint64_t seed) : random_(seed) {}

    // This frame's events; call once per frame after the devices started it.
    void feed(skid::InputDevices& input);
    // Forgets what it holds, for a fresh set of devices (a restarted game).
    void reset();

    std::uint64_t events() const { return events_; }

  private:
    struct Held {
        skid::KeyId key;
        int releaseFrame;
    };
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    skid::KeyId pickKey();
    void keys(skid::InputDevices& input);
    void gamepads(skid::InputDevices& input);
    void pointers(skid::InputDevices& input);

    std::mt19937_64 random_;
    int frame_ = 0;
    std::vector<Held> held_;
    std::vector<int> pads_;
    std::vector<std::int64_t> fingers_;
    std::uint64_t events_ = 0;
};

}  // namespace soak
