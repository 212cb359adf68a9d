#include "platform/math/Random.hpp"

#include <algorithm>

namespace skid {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

}  // namespace

Random::Random(std::uint64_t seed, std::uint64_t stream) {
    reseed(seed, stream);
}

void Random::reseed(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    nextU32();
    state_ += seed;
    nextU32();
}

std::uint32_t Random::nextU32() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::intRange(int min, int max) {
    if (max <= min)
        return min;
    auto bound = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Reject the few lowest values that would make some results one draw more likely than others.
    std::uint32_t threshold = (0u - bound) % bound;
    std::uint32_t r;
    do {
        r = nextU32();
    } while (r < threshold);
    return static_cast<int>(static_cast<std::int64_t>(min) + r % bound);
}

float Random::value01() {
    // 24 bits fill a float mantissa exactly, so every step is the same size and 1 is reachable.
    return static_cast<float>(nextU32() >> 8u) / 16777215.0f;
}

float Random::floatRange(float min, float max) {
    float lo = std::min(min, max), hi = std::max(min, max);
    double u = value01();
    auto v = static_cast<float>(static_cast<double>(lo) + (static_cast<double>(hi) - lo) * u);
    return std::clamp(v, lo, hi);
}

}  // namespace skid
