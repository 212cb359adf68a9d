/*
 * Turns a closed loop of points into a curve that can be queried by distance. setPositions works
 * out the knots of each segment, then samples the curve into a table of running lengths. A query
 * looks its distance up in that table through locate and evaluates the curve at the segment and
 * parameter found. The points, knots and table describe one loop and are refilled together, so
 * moved points count only after another rebuild.
 */
#include "platform/route/RouteCircuit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.hpp"

namespace skid {
namespace {

constexpr int kSamples = 32;
// Samples a walk steps through before it searches the rest.
constexpr int kWalkSteps = 8;

}  // namespace

void RouteCircuit::rebuild() {
    std::vector<Vec3> world;
    // Empty references are skipped, so the curve runs straight on from the point before to the one
    // after.
    for (const auto& p : points) {
        if (p)
            world.push_back(p->transform().position());
    }
    setPositions(std::move(world));
}

void RouteCircuit::setPositions(std::vector<Vec3> positions) {
    positions_ = std::move(positions);
    cumulative_.clear();
    knots_.clear();
    length_ = 0;
    const std::size_t n = positions_.size();
    // Fewer than two points leave length_ at 0, which the queries test before they call locate:
    // fmod by 0 would give NaN.
    if (n < 2)
        return;
    // All knots must be in place before the sampling below, because evaluate reads them.
    knots_.reserve(n);
    for (std::size_t s = 0; s < n; ++s) {
        // Adding n first keeps the unsigned index from wrapping: with n = 4, s = 0 uses points 3,
        // 0, 1 and 2.
        knots_.push_back(centripetalKnots(positions_[(s + n - 1) % n], positions_[s], positions_[(s + 1) % n],
                                          positions_[(s + 2) % n]));
    }
    cumulative_.reserve(n * kSamples + 1);
    Vec3 previous = positions_[0];
    cumulative_.push_back(0);
    for (std::size_t s = 0; s < n; ++s) {
        // k starts at 1 because a segment's start is the end of the one before. Four points give 4
        // * 32 + 1 = 129 entries, the last equal to length_.
        for (int k = 1; k <= kSamples; ++k) {
            Vec3 p = evaluate(s, static_cast<float>(k) / kSamples);
            length_ += distance(previous, p);
            cumulative_.push_back(length_);
            previous = p;
        }
    }
}

Vec3 RouteCircuit::evaluate(std::size_t segment, float t) const {
    const std::size_t n = positions_.size();
    return centripetalCatmullRom(positions_[(segment + n - 1) % n], positions_[segment],
                                 positions_[(segment + 1) % n], positions_[(segment + 2) % n],
                                 knots_[segment], t);
}

Vec3 RouteCircuit::tangent(std::size_t segment, float t) const {
    constexpr float h = 1e-3f;
    // The difference is one-sided at a segment's ends, so evaluate is not asked for a t outside 0
    // to 1.
    const float lo = std::max(0.0f, t - h), hi = std::min(1.0f, t + h);
    Vec3 d = (evaluate(segment, hi) - evaluate(segment, lo)).normalized();
    return d == Vec3::zero() ? Vec3::forward() : d;
}

RouteCircuit::Place RouteCircuit::locate(float distance, Walk* walk) const {
    float d = std::fmod(distance, length_);
    // fmod keeps the sign: on a length of 100, -10 stays -10 and becomes 90 here.
    if (d < 0)
        d += length_;
    // The first sample past d. From a walk's last sample, if d lies beyond it, a few steps forward
    // find the same sample as the search over all of them.
    auto it = cumulative_.begin();
    bool found = false;
    // The walk is only a hint: one that is out of range or already past d, as after a lap, falls
    // back to the full search.
    if (walk && walk->sample < cumulative_.size() && cumulative_[walk->sample] <= d) {
        it += static_cast<std::ptrdiff_t>(walk->sample);
        for (int steps = 0; steps < kWalkSteps && it != cumulative_.end() && *it <= d; ++steps)
            ++it;
        found = it == cumulative_.end() || *it > d;
    }
    if (!found)
        it = std::upper_bound(it, cumulative_.end(), d);
    // Rounding can make d equal length_, with no sample past it; the cap then stays on the last
    // chord. The first entry is 0 and never past d, so hiIndex is at least 1.
    const std::size_t hiIndex = std::min<std::size_t>(it - cumulative_.begin(), cumulative_.size() - 1);
    const std::size_t loIndex = hiIndex - 1;
    if (walk)
        walk->sample = loIndex;
    const float span = cumulative_[hiIndex] - cumulative_[loIndex];
    const float f = span > 0 ? (d - cumulative_[loIndex]) / span : 0;
    // Linear within the chord: loIndex 70 with f = 0.5 gives segment 2 and t = 6.5 / 32.
    return {loIndex / kSamples, (static_cast<float>(loIndex % kSamples) + f) / kSamples};
}

RoutePoint RouteCircuit::routePoint(float distance) const {
    if (positions_.empty())
        return {Vec3::zero(), Vec3::forward()};
    if (positions_.size() == 1 || length_ <= 0)
        return {positions_[0], Vec3::forward()};
    const Place at = locate(distance);
    return {evaluate(at.segment, at.t), tangent(at.segment, at.t)};
}

Vec3 RouteCircuit::positionAt(float distance) const {
    return positionOn(distance, nullptr);
}

Vec3 RouteCircuit::positionAt(float distance, Walk& walk) const {
    return positionOn(distance, &walk);
}

Vec3 RouteCircuit::positionOn(float distance, Walk* walk) const {
    if (positions_.empty())
        return Vec3::zero();
    if (positions_.size() == 1 || length_ <= 0)
        return positions_[0];
    const Place at = locate(distance, walk);
    return evaluate(at.segment, at.t);
}

}  // namespace skid
