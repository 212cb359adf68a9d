/*
 * Checks a seeded random generator for repeatability, range limits and a roughly even spread. Raw
 * output is compared with known reference words, so a change to the algorithm or its seeding shows
 * up at once. The range tests use fixed seeds, which makes even the statistical checks give the
 * same outcome on each run.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/math/Random.hpp"

namespace skid {
namespace {

// Takes the generator by reference, so its state advances by n words and a second call continues
// the sequence.
std::vector<std::uint32_t> draws(Random& r, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.nextU32());
    return out;
}

TEST(Random, MatchesThePublishedPcg32Sequence) {
    // The reference generator's demo output for seed 42, stream 54.
    Random r(42, 54);
    EXPECT_EQ(draws(r, 6), (std::vector<std::uint32_t>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293,
                                                       0xbfa4784b, 0xcbed606e}));
}

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
    Random a(1234), b(1234), c(1235);
    std::vector<std::uint32_t> first = draws(a, 32);
    EXPECT_EQ(first, draws(b, 32));
    EXPECT_NE(first, draws(c, 32));
    a.reseed(1234);
    EXPECT_EQ(draws(a, 32), first);

    // The two generators stay in step only while they receive the same calls in the same order.
    Random f1(7), f2(7);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(f1.intRange(0, 101), f2.intRange(0, 101));
        EXPECT_EQ(f1.floatRange(-0.15f, 0.1f), f2.floatRange(-0.15f, 0.1f));
    }
}

TEST(Random, IntRangeExcludesTheUpperBoundAndCoversTheRest) {
    Random r(99);
    std::array<int, 101> seen{};
    for (int i = 0; i < 20000; ++i) {
        int v = r.intRange(0, 101);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 101);
        ++seen[v];
    }
    // 20000 draws over 101 values average 198 each with a spread of about 14, so 120 is a wide
    // margin that still catches a missing value or a strong bias.
    for (int v = 0; v <= 100; ++v)
        EXPECT_GT(seen[v], 120) << "value " << v << " drawn about 198 times out of 20000";

    for (int i = 0; i < 1000; ++i) {
        int v = r.intRange(-5, -2);
        ASSERT_GE(v, -5);
        ASSERT_LT(v, -2);
        // The width here is 2^32 - 1, which overflows a signed int, so the span has to be computed
        // in an unsigned or wider type.
        int w = r.intRange(INT_MIN, INT_MAX);
        ASSERT_LT(w, INT_MAX);
    }
}

TEST(Random, IntRangeWithNoRoomReturnsTheLowerBound) {
    Random r(5);
    EXPECT_EQ(r.intRange(3, 3), 3);
    EXPECT_EQ(r.intRange(3, 1), 3);
    // The upper bound is excluded, which leaves 3 as the single candidate.
    EXPECT_EQ(r.intRange(3, 4), 3);
}

TEST(Random, FloatRangeStaysInsideBothBoundsWhicheverWayRound) {
    Random r(2024);
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        float v = r.floatRange(-0.15f, 0.1f);
        ASSERT_GE(v, -0.15f);
        ASSERT_LE(v, 0.1f);
        float w = r.floatRange(10, -10);
        ASSERT_GE(w, -10);
        ASSERT_LE(w, 10);
        sum += r.value01();
    }
    // The mean of 20000 uniform draws strays by about 0.002, so 0.01 leaves roughly five times
    // that.
    EXPECT_NEAR(sum / n, 0.5, 0.01) << "uniform on [0, 1]";
    EXPECT_EQ(r.floatRange(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace skid
