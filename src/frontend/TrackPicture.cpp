/*
 * Rasterises a track's centre line into a flat picture seen from above. The route is fitted with
 * one scale for both axes, then discs stamped along it fill three coverage layers: edge, road and
 * start line. The last pass blends the layers over the ground colour in that order, so a later one
 * covers an earlier one.
 */
#include "frontend/TrackPicture.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "race/track/TrackCenterline.hpp"

namespace {

// Per-pixel coverage of one layer, 0 to 1, softened at the edges.
class Coverage {
  public:
    Coverage(int w, int h) : w_(w), h_(h), c_(static_cast<std::size_t>(w) * h, 0.0f) {}

    void disc(float cx, float cy, float radius) {
        // The box leaves one extra pixel for the soft rim and is clipped to the picture; a disc
        // wholly outside gives an empty loop.
        const int x0 = std::max(0, static_cast<int>(std::floor(cx - radius - 1)));
        const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(cx + radius + 1)));
        const int y0 = std::max(0, static_cast<int>(std::floor(cy - radius - 1)));
        const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(cy + radius + 1)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Measured from the pixel's centre, hence the 0.5. With radius 3, a distance of
                // 2.5 gives full coverage, 3 gives 0.5 and 3.5 gives 0.
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                float& c = c_[static_cast<std::size_t>(y) * w_ + x];
                // The maximum, not the sum: overlapping discs would otherwise add up their soft
                // rims into a hard edge.
                c = std::max(c, std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
            }
        }
    }
    float at(int x, int y) const { return c_[static_cast<std::size_t>(y) * w_ + x]; }

  private:
    int w_, h_;
    std::vector<float> c_;
};

constexpr skid::Color rgb(unsigned hex) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, 1};
}

skid::Color mix(const skid::Color& a, const skid::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

TrackPictureStyle TrackPictureStyle::thumbnail() {
    TrackPictureStyle s;
    s.ground = rgb(0x2F5D3A);
    s.edge = rgb(0xE9EDF2);
    s.road = rgb(0x626B78);
    s.startLine = rgb(0xF2C230);
    s.minRoadPixels = 3;
    return s;
}

TrackPictureStyle TrackPictureStyle::background() {
    TrackPictureStyle s;
    s.width = 1280;
    s.height = 720;
    s.ground = rgb(0x121B28);
    s.edge = rgb(0x2E3F5A);
    s.road = rgb(0x1D2A3D);
    s.startLine = rgb(0x5A3A30);
    s.edgePixels = 3;
    s.margin = 0.06f;
    return s;
}

skid::Image TrackPicture::draw(const TrackDescription& track, const TrackPictureStyle& style) {
    const int w = style.width, h = style.height;
    skid::Image image(w, h, skid::Rgba8::from(style.ground));
    // Too few points for a centre line here: the picture stays plain ground.
    if (track.points.size() < 4)
        return image;
    const TrackCenterline line(track.points);
    skid::Vec3 lo, hi;
    line.bounds(lo, hi);
    // Spans of at least 1 prevent a division by zero when the route has no extent along an axis.
    const float spanX = std::max(hi.x - lo.x, 1.0f), spanZ = std::max(hi.z - lo.z, 1.0f);
    // The smaller ratio wins so that the whole route fits: at 320 by 200 with a margin of 0.08, a
    // route spanning 100 by 100 gets min(2.688, 1.68) = 1.68 pixels per unit.
    const float scale = std::min(w * (1 - 2 * style.margin) / spanX, h * (1 - 2 * style.margin) / spanZ);
    const float midX = (lo.x + hi.x) * 0.5f, midZ = (lo.z + hi.z) * 0.5f;
    // x to the right, z up the picture (rows count from the top).
    auto px = [&](const skid::Vec3& p) { return w * 0.5f + (p.x - midX) * scale; };
    auto py = [&](const skid::Vec3& p) { return h * 0.5f - (p.z - midZ) * scale; };

    Coverage edge(w, h), road(w, h), start(w, h);
    // Half a pixel between samples, but no less than 0.25 track units; a scale of 1.68 gives about
    // 0.3.
    const float step = std::max(0.25f, 0.5f / scale);
    for (const CenterSample& s : line.uniform(step)) {
        const float r = std::max(s.width * 0.5f * scale, style.minRoadPixels);
        edge.disc(px(s.position), py(s.position), r + style.edgePixels);
        road.disc(px(s.position), py(s.position), r);
    }
    const CenterSample at = line.at(track.startLine);
    const float half = at.width * 0.5f;
    const float thick = std::max(1.5f, 0.6f * scale);
    // The step lies between 0.05 and 1.05 track units, so the loop always advances, and in pixels
    // it stays well below the disc radius, which leaves no gaps.
    for (float lateral = -half; lateral <= half; lateral += 0.25f / std::max(scale, 0.25f) + 0.05f) {
        const skid::Vec3 p = at.across(lateral);
        start.disc(px(p), py(p), thick);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            skid::Color c = mix(style.ground, style.edge, edge.at(x, y));
            c = mix(c, style.road, road.at(x, y));
            // Multiplying by the road's coverage keeps the start line from spilling over the edge
            // band.
            c = mix(c, style.startLine, start.at(x, y) * road.at(x, y));
            image.set(x, y, skid::Rgba8::from(c));
        }
    }
    return image;
}
