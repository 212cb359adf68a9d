/*
 * Checks what a keyframe curve returns between, on and outside its keys. The tests build their own
 * small curves and share no state, so their order does not matter. Straight lines are compared
 * with hand-computed points, automatic tangents with bounds such as never falling on rising keys,
 * and awkward input such as NaN, unsorted keys or doubled times has its outcome pinned too.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/math/Curve.hpp"

namespace skid {
namespace {

TEST(Curve, NoKeysReadZeroAndOneKeyReadsItsValueEverywhere) {
    EXPECT_EQ(Curve{}.evaluate(0.5f), 0);
    Curve one = Curve::constant(0.7f);
    for (float t : {-10.0f, 0.0f, 3.0f})
        EXPECT_EQ(one.evaluate(t), 0.7f);
}

TEST(Curve, LinearRisesStraightAndHoldsOutsideItsKeys) {
    Curve c = Curve::linear(0, 0.3f, 1, 1);
    struct Case {
        float t, expected;
    };
    // Between the keys the value is 0.3 + 0.7 * t, so t = 0.25 gives 0.475; t = -1 and t = 2 hold
    // the end values instead of extending the line.
    const Case cases[] = {{-1, 0.3f}, {0, 0.3f}, {0.25f, 0.475f}, {0.5f, 0.65f}, {1, 1}, {2, 1}};
    for (const auto& c2 : cases)
        EXPECT_NEAR(c(c2.t), c2.expected, 1e-6f) << "t = " << c2.t;
    EXPECT_NEAR(Curve::linear(1, 1, 0, 0.3f)(0.5f), 0.65f, 1e-6f) << "keys given backwards";
}

TEST(Curve, TwoKeysWithoutTangentsAreAStraightLine) {
    // The slope is (10 - 2) / 4 = 2, hence the expected 2 + 2 * t below, for example 9 at t = 3.5.
    Curve c({{0, 2}, {4, 10}});
    for (float t : {0.5f, 1.0f, 2.0f, 3.5f})
        EXPECT_NEAR(c(t), 2 + 2 * t, 1e-5f) << "t = " << t;
}

TEST(Curve, AutoTangentsPassThroughTheKeysWithoutOvershooting) {
    // A steep start then a flat approach: a plain smooth tangent would rise above 1 here.
    Curve rising({{0, 0}, {0.1f, 0.9f}, {1, 1}});
    // A peak: the curve flattens on the key instead of bulging past it.
    Curve peak({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_NEAR(rising(0.1f), 0.9f, 1e-6f);
    EXPECT_NEAR(peak(1), 1, 1e-6f);
    float previous = rising(0);
    for (int i = 1; i <= 200; ++i) {
        float t = i / 200.0f;
        float v = rising(t);
        EXPECT_GE(v, previous - 1e-6f) << "monotone keys give a monotone curve, t = " << t;
        EXPECT_LE(v, 1.0f + 1e-6f) << "t = " << t;
        // The peak's keys span 0 to 2, so t is doubled to sweep the whole curve in the same loop.
        EXPECT_LE(peak(2 * t), 1.0f + 1e-6f) << "t = " << 2 * t;
        previous = v;
    }
    EXPECT_GT(peak(0.5f), 0.5f) << "smooth, not a straight line";
}

TEST(Curve, ExplicitTangentsShapeTheSegment) {
    // The third and fourth fields are the tangents entering and leaving a key. A single segment
    // uses the first key's leaving one and the last key's entering one, so the outer two can stay
    // unset. At 0.25 this gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    Curve ease({{0, 0, std::nullopt, 0.0f}, {1, 1, 0.0f, std::nullopt}});
    EXPECT_NEAR(ease(0.25f), 0.15625f, 1e-6f);  // 3s² − 2s³
    EXPECT_NEAR(ease(0.5f), 0.5f, 1e-6f);

    const float inf = std::numeric_limits<float>::infinity();
    Curve step({{0, 2, std::nullopt, inf}, {1, 4}});
    EXPECT_EQ(step(0.5f), 2) << "an infinite tangent holds the value";
    EXPECT_EQ(step(1), 4);
}

TEST(Curve, KeysOutOfOrderAndRepeatedTimes) {
    Curve shuffled({{1, 1}, {0, 0.3f}, {0.5f, 0.9f}});
    Curve ordered({{0, 0.3f}, {0.5f, 0.9f}, {1, 1}});
    for (float t : {-1.0f, 0.1f, 0.5f, 0.7f, 2.0f})
        EXPECT_EQ(shuffled(t), ordered(t)) << "t = " << t;

    Curve jump({{0, 0}, {1, 0}, {1, 5}, {2, 5}});
    // Just before the doubled time the flat segment from 0 to 0 still applies, so the 5 must not
    // leak backwards.
    EXPECT_NEAR(jump(0.999f), 0, 1e-5f);
    EXPECT_EQ(jump(1), 5) << "a repeated time jumps to the later key";
    EXPECT_EQ(jump(1.5f), 5);

    EXPECT_EQ(ordered(std::numeric_limits<float>::quiet_NaN()), 0.3f) << "NaN reads the first key";
}

}  // namespace
}  // namespace skid
