/*
 * Samples a closed curve into a table of positions with running distances, then answers queries by
 * distance from that table. The constructor fills it once; at looks up and blends two neighbouring
 * samples, and uniform and turnRate are built on at. Fewer than two points leave the table empty
 * and the length 0, and at then returns a default sample.
 */
#include "race/track/TrackCenterline.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/CatmullRom.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/math/Quat.hpp"

using skid::Vec3;

namespace {

// Four points give 4 * 48 = 192 samples, plus the one that closes the loop.
constexpr int kSamplesPerSegment = 48;

// Eases width and banking in and out of each point, so a banked corner does not kink the edges.
float ease(float a, float b, float t) {
    // The slope of this blend is 0 at both ends, so neighbouring segments join smoothly; t = 0.25
    // gives s = 0.15625.
    const float s = t * t * (3 - 2 * t);
    return a + (b - a) * s;
}

float wrap(float d, float length) {
    // fmod keeps the sign of d: -1 on a length of 100 stays -1 and becomes 99.
    d = std::fmod(d, length);
    return d < 0 ? d + length : d;
}

}  // namespace

TrackCenterline::TrackCenterline(const std::vector<TrackPoint>& points) {
    const std::size_t n = points.size();
    if (n < 2)
        return;
    dense_.reserve(n * kSamplesPerSegment + 1);
    for (std::size_t s = 0; s < n; ++s) {
        // Neighbours wrap round the loop. Adding n before taking 1 keeps the unsigned index from
        // underflowing: with n = 4 and s = 0, p0 is point 3.
        const TrackPoint &p0 = points[(s + n - 1) % n], &p1 = points[s], &p2 = points[(s + 1) % n],
                         &p3 = points[(s + 2) % n];
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            const float t = static_cast<float>(k) / kSamplesPerSegment;
            Dense d{centripetalCatmullRom(p0.position, p1.position, p2.position, p3.position, t),
                    ease(p1.width, p2.width, t), ease(p1.bankDegrees, p2.bankDegrees, t), 0};
            // Length is the sum of straight steps between samples, the same measure at uses to
            // search.
            if (!dense_.empty())
                length_ += distance(dense_.back().position, d.position);
            d.distance = length_;
            dense_.push_back(d);
        }
    }
    // Close the loop with the first sample again at the full length.
    length_ += distance(dense_.back().position, dense_.front().position);
    // This copy lets at blend across the seam like any other stretch.
    Dense last = dense_.front();
    last.distance = length_;
    dense_.push_back(last);
}

CenterSample TrackCenterline::at(float distance) const {
    CenterSample out;
    if (dense_.size() < 2 || length_ <= 0)
        return out;
    const float d = wrap(distance, length_);
    // Finds the first sample beyond d. The clamp keeps both neighbours in the table when rounding
    // in wrap makes d equal to the full length.
    auto it = std::upper_bound(dense_.begin(), dense_.end(), d,
                               [](float v, const Dense& s) { return v < s.distance; });
    const std::size_t hi = std::clamp<std::size_t>(it - dense_.begin(), 1, dense_.size() - 1);
    const Dense &a = dense_[hi - 1], &b = dense_[hi];
    const float span = b.distance - a.distance;
    // Two samples at the same place have no span; t = 0 avoids dividing by it.
    const float t = span > 0 ? (d - a.distance) / span : 0;
    out.position = a.position + (b.position - a.position) * t;
    out.width = a.width + (b.width - a.width) * t;
    out.bankDegrees = a.bank + (b.bank - a.bank) * t;
    out.distance = d;
    out.direction = (b.position - a.position).normalized();
    if (out.direction == Vec3::zero())
        out.direction = Vec3::forward();
    // A vertical direction has no cross product with up, so a fixed right takes over.
    Vec3 right = cross(Vec3::up(), out.direction).normalized();
    if (right == Vec3::zero())
        right = Vec3::right();
    Vec3 up = cross(out.direction, right).normalized();
    // Turning both vectors about the direction keeps the three at right angles.
    if (out.bankDegrees != 0) {
        const skid::Quat bank = skid::Quat::angleAxis(out.bankDegrees, out.direction);
        right = bank * right;
        up = bank * up;
    }
    out.right = right;
    out.up = up;
    return out;
}

std::vector<CenterSample> TrackCenterline::uniform(float step) const {
    std::vector<CenterSample> out;
    if (length_ <= 0 || step <= 0)
        return out;
    // Length 100 with step 3 gives 33 samples about 3.03 apart; at least 3 are made, however large
    // the step.
    const int count = std::max(3, static_cast<int>(std::round(length_ / step)));
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.push_back(at(length_ * static_cast<float>(i) / count));
    return out;
}

float TrackCenterline::turnRate(float distance) const {
    constexpr float h = 1.0f;
    const Vec3 a = at(distance - h).direction, b = at(distance + h).direction;
    const float ha = std::atan2(a.x, a.z), hb = std::atan2(b.x, b.z);
    float delta = hb - ha;
    using skid::kPi;
    // Headings jump at half a turn: from 179 to -179 degrees the raw difference is -358, and
    // adding 360 gives the real 2.
    if (delta > kPi)
        delta -= 2 * kPi;
    if (delta < -kPi)
        delta += 2 * kPi;
    return delta * 180.0f / kPi / (2 * h);
}

void TrackCenterline::bounds(Vec3& lo, Vec3& hi) const {
    lo = hi = dense_.empty() ? Vec3::zero() : dense_.front().position;
    for (const Dense& d : dense_) {
        // Half the width is added along both axes whatever the road's heading, so the box can
        // reach a little past the edges.
        const float r = d.width * 0.5f;
        lo = {std::min(lo.x, d.position.x - r), std::min(lo.y, d.position.y),
              std::min(lo.z, d.position.z - r)};
        hi = {std::max(hi.x, d.position.x + r), std::max(hi.y, d.position.y),
              std::max(hi.z, d.position.z + r)};
    }
}
