/*
 * Checks how times in seconds become text for a race clock, a leaderboard and a countdown, and how
 * they become whole milliseconds. Inputs are single-precision floats, so many rows probe values
 * that do not fall exactly on a millisecond. The clock and leaderboard texts differ in how they
 * treat the minutes field. None of the tests share state.
 */
#include <gtest/gtest.h>

#include "platform/math/TimeText.hpp"

namespace skid {
namespace {

struct TextCase {
    float seconds;
    const char* expected;
};

TEST(TimeText, RaceClockDropsMinutesUnderOneMinuteAndWidensThemFromTen) {
    // 75.5 splits into 1 minute, 15 seconds and 500 milliseconds. There is no hours field, so 6000
    // seconds is 100 minutes, and 59.999 must not round up into a minute.
    const TextCase cases[] = {
        {7.25f, "07:250"},   {75.5f, "1:15:500"},   {605, "10:05:000"},
        {60, "1:00:000"},    {83.457f, "1:23:457"}, {0, "00:000"},
        {59.999f, "59:999"}, {599.5f, "9:59:500"},  {6000, "100:00:000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raceClockText(c.seconds), c.expected) << c.seconds;
}

TEST(TimeText, LeaderboardAlwaysShowsThreePaddedFields) {
    const TextCase cases[] = {
        {83.457f, "01:23:457"},
        {45.12f, "00:45:120"},
        {0, "00:00:000"},
        {6000, "100:00:000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leaderboardTimeText(c.seconds), c.expected) << c.seconds;

    // Stored milliseconds come back through a float scale by 0.001.
    struct MsCase {
        int ms;
        const char* expected;
    };
    // The product with 0.001f can land slightly beside the whole millisecond, so cutting off the
    // fraction could lose one; these rows require the stored number back.
    const MsCase stored[] = {{83457, "01:23:457"}, {90, "00:00:090"},    {120, "00:00:120"},
                             {75000, "01:15:000"}, {45120, "00:45:120"}, {0, "00:00:000"}};
    for (const auto& c : stored)
        EXPECT_EQ(leaderboardTimeText(c.ms * 0.001f), c.expected) << c.ms << " ms";
}

TEST(TimeText, CountdownFloorsAfterASignKeepingRemainder) {
    // The remainder by 60 is taken first, so 61 shows 1. It keeps its sign, and flooring then
    // turns even -0.0001 into -1, while 0.999 already shows 0.
    const TextCase cases[] = {
        {3, "3"}, {2.5f, "2"}, {0.999f, "0"}, {0, "0"}, {-0.01f, "-1"}, {-0.0001f, "-1"}, {61, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countdownText(c.seconds), c.expected) << c.seconds;
}

TEST(TimeText, MillisecondsRoundHalvesToEvenInSinglePrecision) {
    struct Case {
        float seconds;
        int expected;
    };
    // 8.0625 and 8.1875 are exact in binary and give true ties: 8062.5 goes down to the even 8062,
    // 8187.5 up to the even 8188.
    const Case cases[] = {
        {83.4567f, 83457}, {8.0625f, 8062}, {8.1875f, 8188}, {0, 0}, {7.25f, 7250}, {0.0004f, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeMilliseconds(c.seconds), c.expected) << c.seconds;
}

}  // namespace
}  // namespace skid
