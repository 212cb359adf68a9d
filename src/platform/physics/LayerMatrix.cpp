/*
 * Keeps one 32-bit row per layer, where bit b of row a means the two collide; set() writes both
 * rows to keep them symmetric.
 */
#include "platform/physics/LayerMatrix.hpp"

namespace skid {

void LayerMatrix::set(int a, int b, bool collide) {
    a = clamp(a);
    b = clamp(b);
    if (collide) {
        rows_[a] |= bit(b);
        rows_[b] |= bit(a);
    } else {
        rows_[a] &= ~bit(b);
        rows_[b] &= ~bit(a);
    }
}

bool LayerMatrix::collides(int a, int b) const {
    return (rows_[clamp(a)] & bit(b)) != 0;
}

std::uint32_t LayerMatrix::partnersOf(std::uint32_t layers) const {
    std::uint32_t out = 0;
    for (int i = 0; i < kCount; ++i) {
        // For layers 0 and 2 (binary 101) the result is rows_[0] | rows_[2].
        if (layers & (1u << i))
            out |= rows_[i];
    }
    return out;
}

}  // namespace skid
