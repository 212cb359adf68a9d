#pragma once
// The pictures the renderer makes for itself: masks for the material patterns (the shader blends
// a material's two colours by them) and the soft round dot of blob shadows and particles.
#include "platform/render/Image.hpp"
#include "platform/render/Material.hpp"

namespace skid {

class PatternImages {
  public:
    // One repeat of the pattern, tileable; the mask is in every colour channel, alpha is opaque.
    // Checker: 2x2 cells. Stripes: two bands across v (along a ribbon). Asphalt: grain and speckles.
    static Image mask(TexturePattern pattern);
    // White; alpha is 1 over the inner part and falls smoothly to 0 at the rim.
    static Image softDot(int size = 64);
};

}  // namespace skid
