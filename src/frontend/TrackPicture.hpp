#pragma once
// A top view of a track drawn from its route: grass, the road ribbon with its edges and the start
// line, fitted into the picture with a margin. New tracks get their menu pictures without art work.
#include "platform/math/Color.hpp"
#include "platform/render/Image.hpp"
#include "race/track/TrackDescription.hpp"

struct TrackPictureStyle {
    int width = 320;
    int height = 200;
    skid::Color ground;
    skid::Color edge;
    skid::Color road;
    skid::Color startLine;
    // Half the road's drawn width never falls below this, so small pictures still show the road.
    float minRoadPixels = 0;
    // Edge band on each side of the road, in picture pixels.
    float edgePixels = 1.5f;
    // Share of the picture left free on every side.
    float margin = 0.08f;

    // The carousel's thumbnail, and the dimmed full-screen background behind the track page.
    static TrackPictureStyle thumbnail();
    static TrackPictureStyle background();
};

class TrackPicture {
  public:
    static skid::Image draw(const TrackDescription& track, const TrackPictureStyle& style);
};
