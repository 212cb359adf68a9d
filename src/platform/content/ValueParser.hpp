#pragma once
// Plain field values from JSON: numbers, bools, strings, [x, y, z] vectors, Euler rotations,
// colours as [r, g, b, a] or "#RRGGBBAA", curves as lists of keys, and lists of these. Each parse
// leaves `out` untouched and says why in `why` when the value does not fit.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Color.hpp"
#include "platform/math/Quat.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

class Curve;

class ValueParser {
  public:
    static bool parse(const nlohmann::json& v, bool& out, std::string& why);
    static bool parse(const nlohmann::json& v, int& out, std::string& why);
    static bool parse(const nlohmann::json& v, float& out, std::string& why);
    static bool parse(const nlohmann::json& v, std::string& out, std::string& why);
    static bool parse(const nlohmann::json& v, Vec2& out, std::string& why);
    static bool parse(const nlohmann::json& v, Vec3& out, std::string& why);
    // Euler angles in degrees, as the transform's rotation is written.
    static bool parse(const nlohmann::json& v, Quat& out, std::string& why);
    static bool parse(const nlohmann::json& v, Color& out, std::string& why);
    static bool parse(const nlohmann::json& v, Curve& out, std::string& why);
    template <class T>
    static bool parse(const nlohmann::json& v, std::vector<T>& out, std::string& why);

    // "a string", "an array of 2", ... for error messages.
    static std::string describe(const nlohmann::json& v);

  private:
    static bool isArray(const nlohmann::json& v);
    static std::size_t arraySize(const nlohmann::json& v);
    static const nlohmann::json& element(const nlohmann::json& v, std::size_t i);
};

template <class T>
bool ValueParser::parse(const nlohmann::json& v, std::vector<T>& out, std::string& why) {
    if (!isArray(v)) {
        why = "expected a list, got " + describe(v);
        return false;
    }
    std::vector<T> values;
    values.reserve(arraySize(v));
    for (std::size_t i = 0; i < arraySize(v); ++i) {
        T item{};
        if (!parse(element(v, i), item, why)) {
            why = "element " + std::to_string(i) + ": " + why;
            return false;
        }
        values.push_back(item);
    }
    out = std::move(values);
    return true;
}

}  // namespace skid
