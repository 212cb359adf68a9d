// Draws the game's desktop icon in code at build time: a closed circuit with a chequered start
// line and a red car on a dark tile, so the package ships no hand-made art.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/render/Image.hpp"

namespace {

struct Point {
    float x, y;
};

constexpr float kPi = 3.14159265f;

// A rounded, slightly pinched loop like a real circuit, in 0..1 picture units.
std::vector<Point> circuit() {
    std::vector<Point> points;
    for (int i = 0; i < 240; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / 240;
        const float pinch = 1.0f - 0.3f * std::pow(std::sin(t), 2.0f) * (0.6f + 0.4f * std::cos(t));
        points.push_back(
            {0.5f + 0.36f * std::cos(t), 0.5f + 0.26f * std::sin(t) * pinch + 0.04f * std::sin(2 * t)});
    }
    return points;
}

float distanceToSegment(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

float distanceToLoop(Point p, const std::vector<Point>& loop) {
    float best = 1e9f;
    for (std::size_t i = 0; i < loop.size(); ++i)
        best = std::min(best, distanceToSegment(p, loop[i], loop[(i + 1) % loop.size()]));
    return best;
}

// Coverage of an edge at signed distance d (negative inside), one pixel wide.
float coverage(float d, float pixel) {
    return std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
}

skid::Rgba8 blend(skid::Rgba8 under, skid::Rgba8 over, float amount) {
    auto mix = [amount](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * amount));
    };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b),
            static_cast<std::uint8_t>(std::max<int>(under.a, std::lround(255 * amount)))};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skidline-icon SIZE OUT.png\n";
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::cerr << "skidline-icon: SIZE must be 16 to 1024, got '" << argv[1] << "'\n";
        return 2;
    }
    const float pixel = 1.0f / static_cast<float>(size);
    const std::vector<Point> loop = circuit();
    const Point start = loop[0];
    const Point car = loop[200];
    const skid::Rgba8 tile{0x16, 0x20, 0x2E, 255}, kerb{0xDD, 0xE6, 0xF0, 255}, road{0x3A, 0x40, 0x4A, 255},
        yellow{0xF2, 0xC2, 0x30, 255}, red{0xE0, 0x3A, 0x2E, 255}, black{0x10, 0x14, 0x1A, 255};

    skid::Image icon(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Point p{(static_cast<float>(x) + 0.5f) * pixel, (static_cast<float>(y) + 0.5f) * pixel};
            // Rounded tile.
            const float cx = std::max(std::abs(p.x - 0.5f) - 0.34f, 0.0f),
                        cy = std::max(std::abs(p.y - 0.5f) - 0.34f, 0.0f);
            skid::Rgba8 c = blend({0, 0, 0, 0}, tile, coverage(std::hypot(cx, cy) - 0.14f, pixel));
            const float track = distanceToLoop(p, loop);
            c = blend(c, kerb, coverage(track - 0.075f, pixel));
            c = blend(c, road, coverage(track - 0.06f, pixel));
            c = blend(c, yellow, coverage(track - 0.008f, pixel));
            // Chequered start line across the road at the loop's first point.
            if (std::abs(p.x - start.x) < 0.03f && std::abs(p.y - start.y) < 0.06f) {
                const bool dark = (static_cast<int>((p.x - start.x + 0.03f) / 0.015f) +
                                   static_cast<int>((p.y - start.y + 0.06f) / 0.015f)) %
                                  2;
                c = dark ? black : kerb;
            }
            c = blend(c, red, coverage(std::hypot(p.x - car.x, (p.y - car.y) * 1.6f) - 0.045f, pixel));
            icon.set(x, y, c);
        }
    }
    return icon.writePng(argv[2]) ? 0 : 1;
}
