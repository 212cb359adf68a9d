#pragma once
// A closed smooth route through a track's ordered points (centripetal Catmull-Rom), queried by
// distance along it. Built when the component is created, so its length is valid from the first frame.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/math/CatmullRom.hpp"
#include "platform/math/Vec3.hpp"

namespace skid {

struct RoutePoint {
    Vec3 position;
    Vec3 direction;  // unit tangent
};

class RouteCircuit : public Component {
    SKID_COMPONENT(RouteCircuit)

    // The point objects in route order (scene data).
    RefList<SceneObject> points;

    void describe(Fields& f) override { f("points", points); }
    void onCreate() override { rebuild(); }

    // Rebuilds from the point objects' current world positions.
    void rebuild();
    // Builds from positions directly, for routes made in code.
    void setPositions(std::vector<Vec3> positions);

    // Any distance is taken modulo the length (negative ones included).
    RoutePoint routePoint(float distance) const;
    // The position alone, for callers sampling many points: the same as routePoint(d).position.
    Vec3 positionAt(float distance) const;
    // Where a walk along the route last was. A caller sampling points at growing distances passes the
    // same walk each time, so each point is found from the one before instead of searched for anew.
    struct Walk {
        std::size_t sample = 0;
    };
    Vec3 positionAt(float distance, Walk& walk) const;
    float length() const { return length_; }
    bool hasPoints() const { return !positions_.empty(); }
    const std::vector<Vec3>& pointPositions() const { return positions_; }

  private:
    struct Place {
        std::size_t segment;
        float t;
    };
    Place locate(float distance, Walk* walk = nullptr) const;
    Vec3 positionOn(float distance, Walk* walk) const;
    Vec3 evaluate(std::size_t segment, float t) const;
    Vec3 tangent(std::size_t segment, float t) const;

    std::vector<Vec3> positions_;
    std::vector<CatmullRomKnots> knots_;  // per segment
    // Arc length at each sample; sample k lies in segment k / kSamples at t = (k % kSamples) / kSamples.
    std::vector<float> cumulative_;
    float length_ = 0;
};

}  // namespace skid
