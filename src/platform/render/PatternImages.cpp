/*
 * Computes the renderer's small greyscale masks and its soft dot pixel by pixel, with no image
 * files. mask() evaluates one pattern value per pixel and writes it through byte(); its asphalt
 * layers valueNoise(), which blends hashed grid corners. The hash depends only on its arguments,
 * so a pattern comes out the same on each run.
 */
#include "platform/render/PatternImages.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skid {
namespace {

// Unsigned arithmetic wraps on overflow, which the mixing relies on. The salt gives each noise
// layer its own values at the same coordinates.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    std::uint32_t h = x * 374761393u + y * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float noise01(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    return static_cast<float>(hash(x, y, salt) & 0xffff) / 65535.0f;
}

// Smooth value noise on a grid of `cells` per side, wrapping so the picture tiles.
float valueNoise(float u, float v, int cells, std::uint32_t salt) {
    const float x = u * cells, y = v * cells;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The double modulo also brings negative indices into range: with 16 cells, 16 becomes 0 and
    // -1 becomes 15, so opposite edges share corners.
    auto at = [&](int i, int j) {
        return noise01(static_cast<std::uint32_t>((i % cells + cells) % cells),
                       static_cast<std::uint32_t>((j % cells + cells) % cells), salt);
    };
    // These weights have zero slope at the grid lines, which hides creases between cells.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

Image PatternImages::mask(TexturePattern pattern) {
    // Asphalt's finest layer has 64 cells, so 128 pixels give it two samples per cell.
    const int size = pattern == TexturePattern::Asphalt ? 128 : 64;
    Image img(size, size, {0, 0, 0, 255});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float m = 0;
            switch (pattern) {
                case TexturePattern::Checker:
                    m = ((x < size / 2) != (y < size / 2)) ? 1.0f : 0.0f;
                    break;
                case TexturePattern::Stripes:
                    m = y < size / 2 ? 0.0f : 1.0f;
                    break;
                case TexturePattern::Asphalt: {
                    const float u = float(x) / size, v = float(y) / size;
                    const float grain = 0.55f * valueNoise(u, v, 16, 1) + 0.3f * valueNoise(u, v, 64, 2);
                    // About 7% of pixels become specks. Grain peaks at 0.85 * 0.6 = 0.51, so even
                    // with a speck the sum stays at 0.86, short of the clamp.
                    const float speck = noise01(x, y, 3) > 0.93f ? 0.35f : 0.0f;
                    m = grain * 0.6f + speck;
                    break;
                }
                case TexturePattern::None:
                    break;
            }
            const std::uint8_t b = byte(m);
            img.set(x, y, {b, b, b, 255});
        }
    }
    return img;
}

Image PatternImages::softDot(int size) {
    Image img(size, size);
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance is scaled so that 1 is the image's edge. Alpha is full up to 0.4, one half
            // at 0.7 and zero from 1 on, which includes the corners.
            const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c + 0.5f);
            // Solid in the middle, so a shadow reads as a shadow, then a smooth edge.
            const float t = std::clamp((1 - d) / 0.6f, 0.0f, 1.0f);
            img.set(x, y, {255, 255, 255, byte(t * t * (3 - 2 * t))});
        }
    }
    return img;
}

}  // namespace skid
