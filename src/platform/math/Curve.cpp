#include "platform/math/Curve.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skid {
namespace {

using Key = Curve::Key;

float secant(const Key& a, const Key& b) {
    float span = b.time - a.time;
    return span > 0 ? (b.value - a.value) / span : 0.0f;
}

// Shape-preserving slope at key i (weighted harmonic mean of the neighbouring secants, zero at a
// peak or a flat): a monotone run of keys stays monotone, so a 0-to-1 curve never leaves 0..1.
float autoTangent(const std::vector<Key>& k, std::size_t i) {
    if (i == 0)
        return secant(k[0], k[1]);
    if (i + 1 == k.size())
        return secant(k[i - 1], k[i]);
    float h0 = k[i].time - k[i - 1].time, h1 = k[i + 1].time - k[i].time;
    if (h0 <= 0 || h1 <= 0)
        return 0;
    float d0 = (k[i].value - k[i - 1].value) / h0, d1 = (k[i + 1].value - k[i].value) / h1;
    if (d0 == 0 || d1 == 0 || (d0 > 0) != (d1 > 0))
        return 0;
    float w0 = 2 * h1 + h0, w1 = h1 + 2 * h0;
    return (w0 + w1) / (w0 / d0 + w1 / d1);
}

float evaluateSorted(const std::vector<Key>& k, float t) {
    if (k.empty())
        return 0;
    if (std::isnan(t) || t <= k.front().time)
        return k.front().value;
    if (t >= k.back().time)
        return k.back().value;
    // First key strictly after t; the segment is [i - 1, i].
    auto it = std::upper_bound(k.begin(), k.end(), t, [](float v, const Key& key) { return v < key.time; });
    std::size_t i = static_cast<std::size_t>(it - k.begin());
    const Key& a = k[i - 1];
    const Key& b = k[i];
    float span = b.time - a.time;
    float m0 = a.outTangent.value_or(autoTangent(k, i - 1));
    float m1 = b.inTangent.value_or(autoTangent(k, i));
    if (!std::isfinite(m0) || !std::isfinite(m1))
        return a.value;
    float s = (t - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * m0 + h01 * b.value + h11 * span * m1;
}

bool byTime(const Key& a, const Key& b) {
    return a.time < b.time;
}

}  // namespace

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    if (t1 < t0) {
        std::swap(t0, t1);
        std::swap(v0, v1);
    }
    float slope = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::constant(float value) {
    return Curve({{0, value}});
}

float Curve::evaluate(float time) const {
    if (std::is_sorted(keys.begin(), keys.end(), byTime))
        return evaluateSorted(keys, time);
    // Hand-written scene files may list keys out of order; evaluate them in time order.
    std::vector<Key> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(), byTime);
    return evaluateSorted(sorted, time);
}

}  // namespace skid
