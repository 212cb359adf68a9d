#pragma once
// The game's seeded random numbers: PCG32 (XSH RR), so one seed gives the same sequence on every
// platform and library version. The engine context owns one; tests make their own.
#include <cstdint>

namespace skid {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0, std::uint64_t stream = kDefaultStream);

    void reseed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);

    std::uint32_t nextU32();
    // Uniform in [min, max), the upper bound excluded; max <= min returns min.
    int intRange(int min, int max);
    // Uniform in [min, max], both bounds included; reversed bounds are taken as the same interval.
    float floatRange(float min, float max);
    // Uniform in [0, 1], both included.
    float value01();

    static constexpr std::uint64_t kDefaultStream = 0x5ee0d11e;

  private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

}  // namespace skid
