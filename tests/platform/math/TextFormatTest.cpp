/*
 * Pins the exact text produced by number formatters and the results of small string helpers for
 * parsing, splitting, replacing and filling placeholders. Expected strings are compared character
 * by character, so padding, signs and rounding are all part of the contract. The tables
 * concentrate on the places where rules meet: halves, negative zero, integer limits, empty strings
 * and malformed input. The tests are independent of each other.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/math/TextFormat.hpp"

namespace skid {
namespace {

TEST(TextFormat, IntTextHasNoGrouping) {
    EXPECT_EQ(intText(3), "3");
    EXPECT_EQ(intText(-42), "-42");
    EXPECT_EQ(intText(1000000), "1000000");
    // The smallest value has no positive counterpart in 64 bits, so printing it by negating first
    // would overflow.
    EXPECT_EQ(intText(INT64_MIN), "-9223372036854775808");
}

TEST(TextFormat, OrdinalsTakeTheirEnglishSuffix) {
    // 11, 12, 13 and 111 take "th" despite their last digit, so the last two digits decide before
    // the last one does.
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},     {3, "3rd"},     {4, "4th"},
                                                 {11, "11th"}, {12, "12th"},   {13, "13th"},   {21, "21st"},
                                                 {22, "22nd"}, {103, "103rd"}, {111, "111th"}, {0, "0th"}};
    for (const auto& [place, text] : cases)
        EXPECT_EQ(ordinalText(place), text);
}

TEST(TextFormat, WholeNumbersArePaddedAndKeepTheirSign) {
    struct Case {
        double value;
        int digits;
        const char* expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The width counts digits without the sign, so -5 at width 2 is "-05", and longer numbers are
    // not cut. Halves round away from zero (2.5 to 3), and -0.4 prints "0" because a zero result
    // drops its sign. NaN and infinities ignore the width.
    const Case cases[] = {
        {7, 2, "07"},
        {15, 2, "15"},
        {250, 3, "250"},
        {5, 3, "005"},
        {0, 3, "000"},
        {123, 2, "123"},
        {-1, 1, "-1"},
        {-5, 2, "-05"},
        {-0.4, 1, "0"},
        {2.5, 1, "3"},
        {-2.5, 1, "-3"},
        {9.6, 2, "10"},
        {1e10, 1, "10000000000"},
        {nan, 1, "NaN"},
        {inf, 2, "Infinity"},
        {-inf, 1, "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wholeNumberText(c.value, c.digits), c.expected) << c.value << " with " << c.digits;
}

TEST(TextFormat, DecimalTextKeepsTheAskedDecimals) {
    EXPECT_EQ(decimalText(209.65, 3), "209.650");
    EXPECT_EQ(decimalText(168.44, 1), "168.4");
    EXPECT_EQ(decimalText(9.5, 0), "10");
    // Unlike the whole-number formatter, this one keeps the minus sign when the value rounds to
    // zero.
    EXPECT_EQ(decimalText(-0.04, 1), "-0.0");
}

TEST(TextFormat, GroupedWholeNumberUsesCommasEveryThreeDigits) {
    struct Case {
        double value;
        const char* expected;
    };
    // Rounding comes before grouping: 99.5 gains a digit and becomes "100", and 1234.5 becomes
    // 1235 and then "1,235". The comma must not appear right after a sign or at the front, as
    // "100,000" shows.
    const Case cases[] = {{0, "0"},          {100, "100"},      {99.5, "100"},
                          {999, "999"},      {1234.5, "1,235"}, {1234567, "1,234,567"},
                          {-1234, "-1,234"}, {-0.2, "0"},       {100000, "100,000"}};
    for (const auto& c : cases)
        EXPECT_EQ(groupedWholeNumberText(c.value), c.expected) << c.value;
}

TEST(TextFormat, ParseIntFailsSoftly) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Surrounding spaces and one sign are accepted, but the rest must be decimal digits to the
    // end, so "12a" yields nothing instead of 12. A value one past INT_MAX is rejected, not
    // wrapped or clamped.
    const Case cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+5", 5},
        {"0", 0},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"2147483648", std::nullopt},
        {"+-1", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"3.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseInt(c.text), c.expected) << "'" << c.text << "'";
}

TEST(TextFormat, SplitKeepsEmptyPiecesIncludingATrailingOne) {
    using Pieces = std::vector<std::string>;
    // n separators give n + 1 pieces: four commas make five here, and an empty string still makes
    // one empty piece.
    EXPECT_EQ(split("AB,83457,,83457,", ','), (Pieces{"AB", "83457", "", "83457", ""}));
    EXPECT_EQ(split("", ','), (Pieces{""}));
    EXPECT_EQ(split("a", ','), (Pieces{"a"}));
    EXPECT_EQ(split(",,", ','), (Pieces{"", "", ""}));
    EXPECT_EQ(split("x;y", ';'), (Pieces{"x", "y"}));
}

TEST(TextFormat, ReplaceAllWorksLeftToRight) {
    EXPECT_EQ(replaceAll("Car_Red(Clone)", "(Clone)", ""), "Car_Red");
    EXPECT_EQ(replaceAll("Car(Clone)(Clone)", "(Clone)", ""), "Car");
    // The first match uses up two letters and the search resumes after them, leaving a single "a"
    // that no longer matches.
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    // An empty search text would match at every position, so it has to leave the input alone.
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(replaceAll("a.b.c", ".", ".."), "a..b..c") << "replacements are not searched again";
    EXPECT_EQ(replaceAll("none here", "(Clone)", ""), "none here");
}

TEST(TextFormat, PlaceholdersTakeTheirArgumentByIndex) {
    EXPECT_EQ(formatPlaceholders("Ads not ready for placement '{0}'", {"rewardedVideo"}),
              "Ads not ready for placement 'rewardedVideo'");
    EXPECT_EQ(formatPlaceholders("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
    // With one argument, index 2 is out of range; the other braces hold no index or are not
    // closed.
    EXPECT_EQ(formatPlaceholders("{2} {x} {} {", {"a"}), "{2} {x} {} {") << "unmatched stay as written";
    EXPECT_EQ(formatPlaceholders("{0}", {"{0}"}), "{0}") << "arguments are not expanded again";
}

}  // namespace
}  // namespace skid
