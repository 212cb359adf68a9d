#pragma once
// A keyed float curve set in scene files, evaluated at a time value. Between keys it is a cubic
// Hermite; a key without a tangent gets one that never overshoots its neighbours. Outside the keys
// it holds the first or last value; no keys read 0.
#include <optional>
#include <utility>
#include <vector>

namespace skid {

class Curve {
  public:
    struct Key {
        Key() = default;
        Key(float t, float v, std::optional<float> in = std::nullopt, std::optional<float> out = std::nullopt)
            : time(t), value(v), inTangent(in), outTangent(out) {}

        float time = 0;
        float value = 0;
        // Slopes in value per unit time on either side of the key. A non-finite slope holds the
        // left key's value up to the next key (a step).
        std::optional<float> inTangent;
        std::optional<float> outTangent;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> k) : keys(std::move(k)) {}

    // A straight line from (t0, v0) to (t1, v1), held flat outside it.
    static Curve linear(float t0, float v0, float t1, float v1);
    static Curve constant(float value);

    // Keys may be in any order; equal times make a jump to the later key.
    float evaluate(float time) const;
    float operator()(float time) const { return evaluate(time); }

    std::vector<Key> keys;
};

}  // namespace skid
