#pragma once
// The middle of the road: a closed centripetal Catmull-Rom curve through the description's points,
// with width and banking blended between them, queried by distance along it.
#include <vector>

#include "race/track/TrackDescription.hpp"

struct CenterSample {
    skid::Vec3 position;
    skid::Vec3 direction;  // unit tangent
    skid::Vec3 right;      // across the road, banked
    skid::Vec3 up;         // the road surface's normal
    float width = 0;
    float bankDegrees = 0;
    float distance = 0;

    // A point on the road surface `lateral` units right of the centre.
    skid::Vec3 across(float lateral) const { return position + right * lateral; }
};

class TrackCenterline {
  public:
    explicit TrackCenterline(const std::vector<TrackPoint>& points);

    float length() const { return length_; }
    // Any distance, taken modulo the length.
    CenterSample at(float distance) const;
    // Samples every `step` (adjusted so they divide the length evenly) from distance 0; the last
    // one stops short of the first, which closes the loop.
    std::vector<CenterSample> uniform(float step) const;
    // Heading change in degrees per unit of distance at `distance` (positive turning right).
    float turnRate(float distance) const;
    // The lowest and highest x and z the road's edges reach.
    void bounds(skid::Vec3& lo, skid::Vec3& hi) const;

  private:
    struct Dense {
        skid::Vec3 position;
        float width, bank, distance;
    };

    std::vector<Dense> dense_;
    float length_ = 0;
};
