/*
 * Reads a track's JSON parameters into a TrackDescription, reporting problems to the error list as
 * it goes. Reader checks single values and points; parseTrackDescription reads the default width,
 * then the other settings, then the route, and finally checks the route as a whole. A bad setting
 * is reported and keeps its default, and a bad point is left out. The result is empty when no
 * usable route remains.
 */
#include "race/track/TrackDescription.hpp"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/LoadErrors.hpp"

namespace {

using nlohmann::json;

constexpr std::size_t kMinPoints = 4;
// Points nearly on top of each other would give a curve segment with almost no length and no clear
// direction.
constexpr float kMinPointGap = 0.5f;
// Bounds on what one track may ask the builder for (the shipped ones have under 100 points, a route of
// under 300 units and no point 70 from the centre): beyond them memory and the physics world's trees
// grow without use.
constexpr std::size_t kMaxPoints = 2000;
constexpr float kMaxCoordinate = 5000;
constexpr float kMaxRouteLength = 20000;

// Holds a reference to the caller's error list, so a Reader must not outlive it.
class Reader {
  public:
    explicit Reader(skid::LoadErrors& errors) : errors_(errors) {}

    // Reports share one object name; the field path tells the reader of the log which value is
    // meant.
    void error(const std::string& field, const std::string& message) {
        errors_.add(kTrackErrorObject, field, message);
    }

    // A number within [lo, hi]; anything else is reported and leaves `out` as it was.
    void number(const json& value, const std::string& field, float lo, float hi, float& out) {
        if (!value.is_number()) {
            error(field, "expected a number, got " + std::string(value.type_name()));
            return;
        }
        const float v = value.get<float>();
        // NaN compares false with both limits, so it needs the finite test to be refused.
        if (!std::isfinite(v) || v < lo || v > hi) {
            error(field, "expected a number from " + text(lo) + " to " + text(hi) + ", got " + value.dump());
            return;
        }
        out = v;
    }

    void flag(const json& value, const std::string& field, bool& out) {
        // Numbers such as 0 and 1 are refused as flags too.
        if (!value.is_boolean()) {
            error(field, "expected true or false, got " + value.dump());
            return;
        }
        out = value.get<bool>();
    }

    // [x, z], [x, z, height] or {"x", "z", "height", "width", "bank"}.
    std::optional<TrackPoint> point(const json& value, const std::string& field, float defaultWidth) {
        // Returns nothing when x or z cannot be used. In the object form a bad height, width or
        // bank is reported, and the point stays with its default.
        TrackPoint p;
        p.width = defaultWidth;
        float x = 0, z = 0, height = 0;
        if (value.is_array()) {
            if (value.size() < 2 || value.size() > 3) {
                error(field, "expected [x, z] or [x, z, height], got " + value.dump());
                return std::nullopt;
            }
            // Every entry is checked before conversion, because get<float> throws on a string, for
            // example.
            for (const json& v : value) {
                if (!v.is_number()) {
                    error(field, "expected numbers, got " + value.dump());
                    return std::nullopt;
                }
            }
            x = value[0].get<float>();
            z = value[1].get<float>();
            if (value.size() == 3)
                height = value[2].get<float>();
        } else if (value.is_object()) {
            // contains must come before the brackets: on a const json object, operator[] with a
            // missing key is undefined.
            if (!value.contains("x") || !value.contains("z") || !value["x"].is_number() ||
                !value["z"].is_number()) {
                error(field, "a point needs numbers x and z, got " + value.dump());
                return std::nullopt;
            }
            x = value["x"].get<float>();
            z = value["z"].get<float>();
            // With {"x": 1, "z": 2, "height": 90} the height is reported, stays 0, and the point
            // is still used.
            for (const auto& [key, v] : value.items()) {
                const std::string f = field + "." + key;
                if (key == "height")
                    number(v, f, -50, 50, height);
                else if (key == "width")
                    number(v, f, 2, 20, p.width);
                else if (key == "bank")
                    number(v, f, -30, 30, p.bankDegrees);
                else if (key != "x" && key != "z")
                    error(f, "unknown key (a point has x, z, height, width and bank)");
            }
        } else {
            error(field, "expected [x, z] or {\"x\": ..., \"z\": ...}, got " + value.dump());
            return std::nullopt;
        }
        // Comes before the range test, which NaN would pass because its comparison is false.
        if (!std::isfinite(x) || !std::isfinite(z) || !std::isfinite(height)) {
            error(field, "coordinates must be finite");
            return std::nullopt;
        }
        if (std::abs(x) > kMaxCoordinate || std::abs(z) > kMaxCoordinate) {
            error(field, "x and z must lie within " + text(kMaxCoordinate) + " of the centre");
            return std::nullopt;
        }
        // Height goes in the middle, as y is the up axis.
        p.position = {x, height, z};
        return p;
    }

  private:
    static std::string text(float v) {
        std::string s = std::to_string(v);
        // to_string writes six decimals: 5000 gives "5000.000000", trimmed to "5000." and then
        // "5000", while 0.1 ends as "0.1". The search stops at the point, so zeros of the whole
        // part stay.
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return s;
    }

    skid::LoadErrors& errors_;
};

}  // namespace

// Gives no track when params is not an object, or when the list of points is missing, too long,
// too short once bad points are dropped, or too long as a route. Other errors are added to the
// list and a track is still returned, so callers must look at both.
std::optional<TrackDescription> parseTrackDescription(const json& params, skid::LoadErrors& errors) {
    Reader read(errors);
    if (!params.is_object()) {
        read.error("params", "expected {\"points\": [...], ...}, got " + params.dump());
        return std::nullopt;
    }
    TrackDescription d;
    // The default width must be known before the points that fall back on it.
    if (auto it = params.find("width"); it != params.end())
        read.number(*it, "params.width", 2, 20, d.width);
    for (const auto& [key, value] : params.items()) {
        const std::string field = "params." + key;
        // The width has been read above and the points follow below; without this they would be
        // reported as unknown keys.
        if (key == "width" || key == "points")
            continue;
        if (key == "wallHeight")
            read.number(value, field, 0.1f, 5, d.wallHeight);
        else if (key == "barrierHeight")
            read.number(value, field, 0.1f, 50, d.barrierHeight);
        else if (key == "wallThickness")
            read.number(value, field, 0.05f, 2, d.wallThickness);
        else if (key == "startLine")
            read.number(value, field, 0, 1e5f, d.startLine);
        else if (key == "kerbs")
            read.flag(value, field, d.kerbs);
        else if (key == "checkpointSpacing")
            read.number(value, field, 2, 100, d.checkpointSpacing);
        else if (key == "groundMargin")
            read.number(value, field, 0, 500, d.groundMargin);
        else
            read.error(field,
                       "unknown key (a track has points, width, wallHeight, barrierHeight, wallThickness, "
                       "startLine, kerbs, "
                       "checkpointSpacing and groundMargin)");
    }
    auto it = params.find("points");
    if (it == params.end() || !it->is_array()) {
        read.error("params.points", "expected a list of route points");
        return std::nullopt;
    }
    // Tested on the raw count before a point is read, so an oversized list costs no further work
    // or messages.
    if (it->size() > kMaxPoints) {
        read.error("params.points", "a route has at most " + std::to_string(kMaxPoints) + " points, got " +
                                        std::to_string(it->size()));
        return std::nullopt;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        // Uses the index in the file's list, counted from 0, even after earlier points were
        // dropped.
        const std::string field = "params.points[" + std::to_string(i) + "]";
        std::optional<TrackPoint> p = read.point((*it)[i], field, d.width);
        // point has already reported the reason; the route joins the neighbours directly.
        if (!p)
            continue;
        // Compared with the last point kept, not the last one listed: for x = 0, 0.3 and 0.6 on a
        // line, 0.3 is dropped and 0.6 stays, being 0.6 from 0.
        if (!d.points.empty() && distance(d.points.back().position, p->position) < kMinPointGap) {
            read.error(field, "closer than " + std::to_string(kMinPointGap).substr(0, 3) +
                                  " to the point before it; left out");
            continue;
        }
        d.points.push_back(*p);
    }
    // The size test matters: a single point is both first and last, so its distance of 0 would
    // remove it.
    if (d.points.size() >= 2 &&
        distance(d.points.back().position, d.points.front().position) < kMinPointGap) {
        // The route closes by itself; a last point repeating the first adds nothing.
        d.points.pop_back();
    }
    // Counted after the removals, so five listed points of which two were dropped fail with 3.
    if (d.points.size() < kMinPoints) {
        read.error("params.points", "a closed route needs at least " + std::to_string(kMinPoints) +
                                        " usable points, got " + std::to_string(d.points.size()));
        return std::nullopt;
    }
    // Starts with the closing stretch from last to first, and the loop adds the rest: a square
    // with sides of 10 gives 10 + 30 = 40. These are straight lines between points, not the length
    // of the curve.
    float length = distance(d.points.back().position, d.points.front().position);
    for (std::size_t i = 1; i < d.points.size(); ++i)
        length += distance(d.points[i - 1].position, d.points[i].position);
    if (length > kMaxRouteLength) {
        read.error("params.points", "the route through the points is " + std::to_string(std::lround(length)) +
                                        " long, more than " + std::to_string(std::lround(kMaxRouteLength)));
        return std::nullopt;
    }
    return d;
}
