#pragma once
// Which of the 32 object layers collide with which; symmetric, everything collides by default.
#include <array>
#include <cstdint>

namespace skid {

class LayerMatrix {
  public:
    static constexpr int kCount = 32;

    LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

    void set(int a, int b, bool collide);
    bool collides(int a, int b) const;
    // The layers that collide with at least one layer of `layers` (a bit set).
    std::uint32_t partnersOf(std::uint32_t layers) const;

    // A layer out of 0..31 counts as layer 0.
    static int clamp(int layer) { return layer >= 0 && layer < kCount ? layer : 0; }
    static std::uint32_t bit(int layer) { return 1u << clamp(layer); }

  private:
    std::array<std::uint32_t, kCount> rows_;
};

}  // namespace skid
