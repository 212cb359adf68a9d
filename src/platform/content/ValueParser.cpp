/*
 * Converts one JSON value into a bool, number, string, vector, rotation, colour or curve. Each
 * overload checks the value first and writes `out` last; vectors, rotations and colour lists share
 * numbers(), which accepts an element only if isFloat() does. Refusals mostly end in expected(),
 * which words the message with describe() and returns false in one step. isArray(), arraySize()
 * and element() serve the list template in the header, where json is only forward declared.
 */
#include "platform/content/ValueParser.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/math/Curve.hpp"

namespace skid {
namespace {

using nlohmann::json;

bool expected(const char* what, const json& v, std::string& why) {
    why = std::string("expected ") + what + ", got " + ValueParser::describe(v);
    return false;
}

// A number that a float holds as a finite value; a larger one would become infinity and spread through
// whatever is computed from it.
bool isFloat(const json& v) {
    // Compared as a double, before any narrowing: 1e39 is a valid double but above a float's limit
    // of about 3.4e38, so it is refused.
    return v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Fills `out` from an array of exactly `n` numbers.
bool numbers(const json& v, std::size_t n, float* out, const char* what, std::string& why) {
    if (!v.is_array() || v.size() != n)
        return expected(what, v, why);
    // All elements are checked before the first is written, so [1, "x"] leaves `out` alone. The
    // message describes the whole list, "a list of 2", not the bad element.
    for (std::size_t i = 0; i < n; ++i) {
        if (!isFloat(v[i]))
            return expected(what, v, why);
    }
    for (std::size_t i = 0; i < n; ++i)
        out[i] = v[i].get<float>();
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool hexColor(const std::string& s, Color& out) {
    // The size test comes first so that s[0] is not read from an empty string, and it leaves an
    // even number of digits for the pairs below.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        return false;
    float channel[4] = {1, 1, 1, 1};
    // `i` starts behind the '#' and moves by pairs. For "#FF8000" the channels are 255, 128 and 0,
    // stored as 1, about 0.502 and 0, and alpha stays 1.
    for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        const int hi = hexDigit(s[i]);
        const int lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        channel[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
}

// One curve key: [time, value], [time, value, inTangent, outTangent] or an object with those names.
// Kept apart so it can follow the curve's key layout.
bool curveKey(const json& v, Curve::Key& out, std::string& why) {
    const char* what = "a key [time, value], [time, value, in, out] or {\"time\", \"value\", ...}";
    Curve::Key key;
    if (v.is_array()) {
        float n[4];
        // A list of three is checked against two numbers and so refused: tangents come as a pair
        // or not at all.
        if (!numbers(v, v.size() == 4 ? 4 : 2, n, what, why))
            return false;
        key.time = n[0];
        key.value = n[1];
        if (v.size() == 4) {
            key.inTangent = n[2];
            key.outTangent = n[3];
        }
        out = key;
        return true;
    }
    if (!v.is_object())
        return expected(what, v, why);
    // Flags, because 0 is a legal time or value and cannot mark a missing one.
    bool hasTime = false, hasValue = false;
    for (const auto& [name, item] : v.items()) {
        if (!isFloat(item))
            return expected(("a number for '" + name + "'").c_str(), item, why);
        const float f = item.get<float>();
        if (name == "time") {
            key.time = f;
            hasTime = true;
        } else if (name == "value") {
            key.value = f;
            hasValue = true;
        } else if (name == "inTangent") {
            key.inTangent = f;
        } else if (name == "outTangent") {
            key.outTangent = f;
        } else {
            why = "unknown key field '" + name + "' (time, value, inTangent, outTangent)";
            return false;
        }
    }
    if (!hasTime || !hasValue) {
        why = "a key needs both time and value";
        return false;
    }
    out = key;
    return true;
}

}  // namespace

std::string ValueParser::describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list of " + std::to_string(v.size());
        case json::value_t::object:
            return "an object";
        default:
            return "an unusable value";
    }
}

bool ValueParser::isArray(const json& v) {
    return v.is_array();
}
std::size_t ValueParser::arraySize(const json& v) {
    return v.size();
}
const json& ValueParser::element(const json& v, std::size_t i) {
    return v[i];
}

bool ValueParser::parse(const json& v, bool& out, std::string& why) {
    if (!v.is_boolean())
        return expected("true or false", v, why);
    out = v.get<bool>();
    return true;
}

bool ValueParser::parse(const json& v, int& out, std::string& why) {
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    // is_number_integer() is true for unsigned values too, so this test must come first. Read as
    // signed, 18446744073709551615 would turn into -1 and pass the range test.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax))
            return expected("a whole number that fits an int", v, why);
        out = static_cast<int>(v.get<std::uint64_t>());
        return true;
    }
    if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        if (n < kMin || n > kMax)
            return expected("a whole number that fits an int", v, why);
        out = static_cast<int>(n);
        return true;
    }
    // 2.0 is a whole number as far as anyone writing a scene is concerned.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested before the cast, which is undefined for a double outside int's
        // range. 2.5 fails the floor test and 3e9 the limit; both get the message below.
        if (d == std::floor(d) && d >= kMin && d <= kMax) {
            out = static_cast<int>(d);
            return true;
        }
    }
    return expected("a whole number", v, why);
}

bool ValueParser::parse(const json& v, float& out, std::string& why) {
    if (!isFloat(v))
        return expected(v.is_number() ? "a number that fits a float" : "a number", v, why);
    out = v.get<float>();
    return true;
}

bool ValueParser::parse(const json& v, std::string& out, std::string& why) {
    if (!v.is_string())
        return expected("a string", v, why);
    out = v.get<std::string>();
    return true;
}

bool ValueParser::parse(const json& v, Vec2& out, std::string& why) {
    float xy[2];
    if (!numbers(v, 2, xy, "[x, y]", why))
        return false;
    out = {xy[0], xy[1]};
    return true;
}

bool ValueParser::parse(const json& v, Vec3& out, std::string& why) {
    float xyz[3];
    if (!numbers(v, 3, xyz, "[x, y, z]", why))
        return false;
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

bool ValueParser::parse(const json& v, Quat& out, std::string& why) {
    float xyz[3];
    if (!numbers(v, 3, xyz, "Euler angles [x, y, z]", why))
        return false;
    out = Quat::euler(xyz[0], xyz[1], xyz[2]);
    return true;
}

bool ValueParser::parse(const json& v, Color& out, std::string& why) {
    if (v.is_string()) {
        if (!hexColor(v.get<std::string>(), out))
            return expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", v, why);
        return true;
    }
    float rgba[4] = {1, 1, 1, 1};
    // Any list that is not four long is tried as three, so [r, g, b] keeps alpha 1 and other
    // lengths are refused.
    const bool withAlpha = v.is_array() && v.size() == 4;
    if (!numbers(v, withAlpha ? 4 : 3, rgba, "a colour [r, g, b, a] or \"#RRGGBBAA\"", why))
        return false;
    // List channels are taken as they are, neither scaled nor clamped; only the hex form divides
    // by 255.
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

bool ValueParser::parse(const json& v, Curve& out, std::string& why) {
    if (!v.is_array())
        return expected("a curve (a list of keys)", v, why);
    // Keys collect here so that a bad one leaves the old curve whole. They keep the file's order,
    // and an empty list gives a curve without keys.
    std::vector<Curve::Key> keys;
    for (std::size_t i = 0; i < v.size(); ++i) {
        Curve::Key key;
        if (!curveKey(v[i], key, why)) {
            // Indices count from 0: a second key without a value gives "key 1: a key needs both
            // time and value".
            why = "key " + std::to_string(i) + ": " + why;
            return false;
        }
        keys.push_back(key);
    }
    out.keys = std::move(keys);
    return true;
}

}  // namespace skid
