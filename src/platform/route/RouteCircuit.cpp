#include "platform/route/RouteCircuit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.hpp"
#include "platform/math/CatmullRom.hpp"

namespace skid {
namespace {

constexpr int kSamples = 32;

}  // namespace

void RouteCircuit::rebuild() {
    std::vector<Vec3> world;
    for (const auto& p : points) {
        if (p)
            world.push_back(p->transform().position());
    }
    setPositions(std::move(world));
}

void RouteCircuit::setPositions(std::vector<Vec3> positions) {
    positions_ = std::move(positions);
    cumulative_.clear();
    length_ = 0;
    const std::size_t n = positions_.size();
    if (n < 2)
        return;
    cumulative_.reserve(n * kSamples + 1);
    Vec3 previous = positions_[0];
    cumulative_.push_back(0);
    for (std::size_t s = 0; s < n; ++s) {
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
                                 positions_[(segment + 1) % n], positions_[(segment + 2) % n], t);
}

Vec3 RouteCircuit::tangent(std::size_t segment, float t) const {
    constexpr float h = 1e-3f;
    const float lo = std::max(0.0f, t - h), hi = std::min(1.0f, t + h);
    Vec3 d = (evaluate(segment, hi) - evaluate(segment, lo)).normalized();
    return d == Vec3::zero() ? Vec3::forward() : d;
}

RoutePoint RouteCircuit::routePoint(float distance) const {
    if (positions_.empty())
        return {Vec3::zero(), Vec3::forward()};
    if (positions_.size() == 1 || length_ <= 0)
        return {positions_[0], Vec3::forward()};
    float d = std::fmod(distance, length_);
    if (d < 0)
        d += length_;
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    const std::size_t hiIndex = std::min<std::size_t>(it - cumulative_.begin(), cumulative_.size() - 1);
    const std::size_t loIndex = hiIndex - 1;
    const float span = cumulative_[hiIndex] - cumulative_[loIndex];
    const float f = span > 0 ? (d - cumulative_[loIndex]) / span : 0;
    const std::size_t segment = loIndex / kSamples;
    const float t = (static_cast<float>(loIndex % kSamples) + f) / kSamples;
    return {evaluate(segment, t), tangent(segment, t)};
}

}  // namespace skid
