#pragma once
// RGBA colour on a 0-to-1 scale; components above 1 are allowed and show as full intensity.

namespace skid {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
};

}  // namespace skid
