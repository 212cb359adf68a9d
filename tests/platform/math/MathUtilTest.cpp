/*
 * Pins the numeric behaviour of free math helpers: stepping, interpolation, angles, rounding and
 * remainders. Most tests walk a table of inputs with hand-computed results and print the inputs on
 * failure, so a new edge case is usually one more row. Exact comparison is used where landing on a
 * precise value is part of the contract, and a tolerance where trigonometry or float rounding gets
 * in the way. No state is shared between tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/math/MathUtil.hpp"

namespace skid {
namespace {

// Shared row type for three-argument scalar helpers; what a, b and c mean depends on the function
// the table feeds.
struct Scalar3Case {
    float a, b, c, expected;
};

TEST(MoveTowards, StepsByAtMostTheRateAndLandsExactlyOnTheTarget) {
    // Columns are current value, target, largest step and result. 18 with a step of 5 stops at 20
    // instead of reaching 23, and a step of zero or below leaves the value where it is.
    const Scalar3Case
        cases[] =
            {
                {0, 20, 5, 5},         {18, 20, 5, 20}, {20, 20, 5, 20}, {3, 0, 1, 2},
                {0.1f, 0, 1, 0},       {5, 10, 0, 5},   {5, 10, -1, 5},  {-2, -3, 0.25f, -2.25f},
                {3.3f, 0.3f, 3, 0.3f},  // exactly the rate away, where 3.3f - 3 is not 0.3f
            };
    for (const auto& c : cases)
        EXPECT_EQ(moveTowards(c.a, c.b, c.c), c.expected) << c.a << " -> " << c.b << " by " << c.c;

    // Many small steps whose sum is not exact still end on the target itself.
    float x = 0;
    // 20 / 0.3 is about 66.7, so the target is reached near step 67 and the remaining calls check
    // that the value stays there.
    for (int i = 0; i < 100; ++i)
        x = moveTowards(x, 20, 0.3f);
    EXPECT_EQ(x, 20.0f);
}

TEST(MoveTowards, VectorKeepsItsDirectionAndLandsExactly) {
    // The target is 5 away (3-0-4 triangle), so a step of 1 covers a fifth of each component: 0.6
    // and 0.8.
    Vec3 step = moveTowards(Vec3{0, 0, 0}, Vec3{3, 0, 4}, 1);
    EXPECT_FLOAT_EQ(step.x, 0.6f);
    EXPECT_FLOAT_EQ(step.z, 0.8f);
    // Only 0.1 remains and the step is 1, so the result must equal the target exactly, not merely
    // come close.
    EXPECT_EQ(moveTowards(Vec3{2.9f, 0, 4}, Vec3{3, 0, 4}, 1), (Vec3{3, 0, 4}));
    EXPECT_EQ(moveTowards(Vec3{1, 1, 1}, Vec3{3, 0, 4}, 0), (Vec3{1, 1, 1}));
}

TEST(Lerp, ClampsTheFactorUnlessAskedNotTo) {
    // The third column is the factor: 1 + 6 * 0.08 = 1.48, while -1 and 2 are pulled back to 0 and
    // 1 and return the endpoints.
    const Scalar3Case clamped[] = {{1, 7, 0.08f, 1.48f}, {1, 7, -1, 1}, {1, 7, 2, 7}, {5, -5, 0.5f, 0}};
    for (const auto& c : clamped)
        EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.c), c.expected) << "t = " << c.c;
    // Without clamping the line extends past both ends: 1 + 6 * 2 = 13 and 1 - 6 * 0.5 = -2.
    EXPECT_FLOAT_EQ(lerpUnclamped(1, 7, 2), 13);
    EXPECT_FLOAT_EQ(lerpUnclamped(1, 7, -0.5f), -2);

    Vec3 v = lerp(Vec3{0, 0, 0}, Vec3{2, 4, -6}, 0.25f);
    EXPECT_EQ(v, (Vec3{0.5f, 1, -1.5f}));
    EXPECT_EQ(lerp(Vec3{0, 0, 0}, Vec3{2, 4, -6}, 3), (Vec3{2, 4, -6}));
}

TEST(LerpAngle, GoesTheShortWayRoundWithoutWrappingTheResult) {
    // The difference is reduced to the short turn, scaled by the clamped factor and added to the
    // start. From 350 to 10 it is -340, which becomes +20, so half way is 360. From 720 to 10 it
    // is -710, which becomes +10, so half way is 725.
    const Scalar3Case cases[] = {
        {350, 10, 0.5f, 360},                        // across 0 upward
        {10, 350, 0.5f, 0},                          // across 0 downward
        {350, 10, 1, 370},                           // not wrapped back into 0..360
        {0, 270, 1, -90},                            // 270 up is 90 down
        {0, 181, 1, -179},                           // a car turning through 180 degrees
        {0, 90, 2, 90},                              // factor clamped
        {0, 90, -1, 0},       {720, 10, 0.5f, 725},  // several turns away: still the short way
    };
    for (const auto& c : cases)
        EXPECT_NEAR(lerpAngle(c.a, c.b, c.c), c.expected, 1e-4f) << c.a << " -> " << c.b << " by " << c.c;
}

TEST(ClampAngle, UnwrapsOnceThenClamps) {
    // Columns are angle, lower limit, upper limit and result. One full turn is added below -360 or
    // removed above 360, then the limits apply: -725 becomes -365 and fits, 730 becomes 370 and is
    // cut to 80, and 350 is not unwrapped at all.
    const Scalar3Case cases[] = {
        {-370, -20, 80, -10},    {-10, -20, 80, -10},
        {350, -20, 80, 80},  // a 10 degree upward pitch read back
        {370, -20, 80, 10},      {-30, -20, 80, -20},
        {730, -20, 80, 80},  // 730 loses 360 only once
        {-725, -400, 400, -365},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(clampAngle(c.a, c.b, c.c), c.expected) << c.a;
}

TEST(Rounding, FloorHalvesToEvenAndHalvesAwayFromZero) {
    struct Case {
        float value;
        int floor, halfEven, nearest;
    };
    // Halves separate the three functions: 2.5 gives 2, 2 and 3, while -2.5 gives -3, -2 and -3.
    // Negative fractions separate floor from truncation, as -0.01 floors to -1.
    const Case cases[] = {
        {0.5f, 0, 0, 1},
        {1.5f, 1, 2, 2},
        {2.5f, 2, 2, 3},
        {-0.5f, -1, 0, -1},
        {-1.5f, -2, -2, -2},
        {-2.5f, -3, -2, -3},
        {2.4f, 2, 2, 2},
        {2.6f, 2, 3, 3},
        {-0.01f, -1, 0, 0},
        {-2.6f, -3, -3, -3},
        {83456.703f, 83456, 83457, 83457},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(roundHalfToEven(c.value), c.halfEven) << c.value;
        EXPECT_EQ(roundToNearest(c.value), c.nearest) << c.value;
    }
}

TEST(Rounding, SaturatesOutsideTheIntRangeAndMapsNanToZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting an out-of-range or NaN float to int is undefined in C++, so these results have to
    // be chosen before the cast.
    EXPECT_EQ(floorToInt(1e10f), INT_MAX);
    EXPECT_EQ(floorToInt(-1e10f), INT_MIN);
    EXPECT_EQ(roundHalfToEven(3e9f), INT_MAX);
    EXPECT_EQ(roundToNearest(-3e9f), INT_MIN);
    EXPECT_EQ(floorToInt(nan), 0);
    EXPECT_EQ(roundHalfToEven(nan), 0);
    EXPECT_EQ(roundToNearest(std::numeric_limits<float>::infinity()), INT_MAX);
}

TEST(Remainder, KeepsTheSignOfTheDividend) {
    // The result follows the sign of the first argument, so -61 by 60 leaves -1 and not 59.
    EXPECT_FLOAT_EQ(floatRemainder(-0.25f, 60), -0.25f);
    EXPECT_FLOAT_EQ(floatRemainder(125, 60), 5);
    EXPECT_FLOAT_EQ(floatRemainder(-61, 60), -1);
    EXPECT_FLOAT_EQ(floatRemainder(7250, 1000), 250);

    struct Case {
        int a, b, expected;
    };
    // The last two rows would be undefined with the built-in operator: a zero divisor, and INT_MIN
    // by -1, whose quotient does not fit in an int. Both must give 0.
    const Case cases[] = {{4, 3, 1}, {-1, 3, -1}, {-4, 3, -1}, {4, -3, 1}, {5, 0, 0}, {INT_MIN, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(intRemainder(c.a, c.b), c.expected) << c.a << " mod " << c.b;
}

TEST(Angle, UnsignedDegreesAndZeroForAVectorWithoutDirection) {
    struct Case {
        Vec3 a, b;
        float expected;
    };
    // In the last row the cosine differs from 1 by about 5e-9, which a float cannot hold. A plain
    // arc cosine in single precision would return 0 and miss the expected 0.0057 by more than the
    // tolerance.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 90},
        {{1, 0, 0}, {3, 0, 0}, 0},
        {{1, 0, 0}, {-2, 0, 0}, 180},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{0, 0, 0}, {1, 0, 0}, 0},
        {{0, 2, 0}, {0, 0, 0}, 0},
        {{1e-7f, 0, 0}, {0, 1, 0}, 0},  // velocity noise on a car at rest
        {{0, 0, 1}, {0, 0.0001f, 1}, 0.0057296f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(angle(c.a, c.b), c.expected, 1e-4f) << c.a.x << "," << c.a.y << "," << c.a.z;
    // This turn is clockwise, yet the result is positive because angle() reports size without
    // direction.
    EXPECT_NEAR(angle(Vec2{1, 0}, Vec2{0, -1}), 90, 1e-4f);
    EXPECT_EQ(angle(Vec2{0, 0}, Vec2{0, -1}), 0);
}

TEST(SignedAngle2D, CounterClockwiseFromTheFirstAxisTowardTheSecondIsPositive) {
    struct Case {
        Vec2 from, to;
        float expected;
    };
    // Opposite vectors read +180, not -180. The last row runs from 135 to 225 degrees, so
    // subtracting two atan2 results would give -270 unless wrapped; the short turn is +90.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90},   {{0, 1}, {1, 0}, -90}, {{1, 0}, {1, 1}, 45}, {{1, 0}, {1, -1}, -45},
        {{1, 0}, {-1, 0}, 180}, {{0, 0}, {1, 0}, 0},   {{2, 0}, {2, 0}, 0},  {{-1, 1}, {-1, -1}, 90},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(signedAngle2D(c.from, c.to), c.expected, 1e-4f)
            << "(" << c.from.x << "," << c.from.y << ") -> (" << c.to.x << "," << c.to.y << ")";

    // In the ground plane: turning from forward (+z) to right (+x) is clockwise seen from above.
    EXPECT_NEAR(signedAngleXZ(Vec3::forward(), Vec3::right()), -90, 1e-4f);
    // With y dropped, the vectors are (1, 0) and (0, 1) in x and z, a quarter turn from x toward
    // z.
    EXPECT_NEAR(signedAngleXZ(Vec3{1, 5, 0}, Vec3{0, -3, 1}), 90, 1e-4f) << "height is ignored";
}

}  // namespace
}  // namespace skid
