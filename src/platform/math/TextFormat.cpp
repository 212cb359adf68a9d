/*
 * Turns numbers into text and reads, splits and fills in strings, with free functions that keep no
 * state between calls. The two whole-number formatters share one path: non-finite values leave
 * early as words, the rest are rounded, printed as bare digits without a sign, then padded or
 * grouped before a minus is put in front. The string functions scan left to right and return new
 * strings, so results never point into the input.
 */
#include "platform/math/TextFormat.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace skid {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Digits of a whole, non-negative double (exact for every integral double).
std::string digitsOf(double whole) {
    // The largest double has 309 digits before the point, so 512 bytes hold any finite value.
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::optional<std::string> nonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return std::nullopt;
}

}  // namespace

std::string intText(std::int64_t value) {
    return std::to_string(value);
}

std::string ordinalText(int place) {
    // The last two digits decide first, because 11 to 13 take "th": 112 gives 12 and "112th",
    // while 21 goes on to its last digit and gives "21st". The absolute value lets negative places
    // use the same rule.
    const int lastTwo = std::abs(place) % 100;
    const int last = lastTwo % 10;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13)
        suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}

std::string decimalText(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

std::string wholeNumberText(double value, int minDigits) {
    if (auto special = nonFiniteText(value))
        return *special;
    double rounded = std::round(value);
    // Digits come from the absolute value so that padding lands behind the sign: -5 with minDigits
    // 2 becomes "05", then "-05". A value of -0.4 rounds to -0, which is not below zero and prints
    // as "0".
    std::string digits = digitsOf(std::fabs(rounded));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, minDigits - digits.size(), '0');
    return rounded < 0 ? "-" + digits : digits;
}

std::string groupedWholeNumberText(double value) {
    if (auto special = nonFiniteText(value))
        return *special;
    double rounded = std::round(value);
    std::string digits = digitsOf(std::fabs(rounded));
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (rounded < 0)
        out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: for 1234567 that is
        // before index 1 (six left) and index 4 (three left), giving "1,234,567". The i > 0 test
        // prevents a leading comma.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::optional<int> parseInt(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus sign but not a plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must use up the whole text, so "12x" fails, as do "+ 5" (from_chars skips no blanks)
    // and a number outside int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Runs one step past the last character so that the end closes the final piece, even an empty
    // one.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            pieces.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty())
        return std::string(text);
    std::string out;
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // Continues after the match in the source, so inserted text is not searched again and
        // replacing "a" with "aa" ends.
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string formatPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view inner = pattern.substr(i + 1, close - i - 1);
                std::size_t index = 0;
                auto [end, error] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
                if (error == std::errc() && end == inner.data() + inner.size() && index < args.size()) {
                    out.append(*(args.begin() + index));
                    i = close + 1;
                    continue;
                }
            }
        }
        // Copies one character and moves on by one, so a brace that starts no valid placeholder is
        // kept and the next is still tried: "{{0}" gives "{" and then argument 0.
        out += pattern[i++];
    }
    return out;
}

}  // namespace skid
