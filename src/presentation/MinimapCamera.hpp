#pragma once
// The overhead view that draws the minimap: it sits in a corner of one player's view, follows that
// view in and out of split screen, and frames the whole route line from straight above, north up.
// It sees only the route line's layer, and takes that layer away from the player's view.
#include <string>

#include "frontend/Menu_Manager.hpp"
#include "platform/engine/Component.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/Rect.hpp"

class MinimapCamera : public skid::Component {
    SKID_COMPONENT(MinimapCamera)
  public:
    // The chase camera whose view this map sits in; the map shows only while that camera does, and
    // only while the race page is shown (never behind the pause page or the results).
    skid::Ref<skid::Camera> playerView;
    // The route line the map frames; its layer is the minimap layer.
    skid::Ref<skid::LineStrip> mapLine;
    // "TopLeft", "TopRight", "BottomLeft" or "BottomRight" of the player's view, full screen and split.
    std::string corner = "TopRight";
    std::string cornerInSplitScreen = "BottomLeft";
    // The map's longer side and its gap to the view's edges, as fractions of the view's height (of
    // a 16:9 window's height when the window is taller than that).
    float size = 0.32f;
    float margin = 0.025f;
    // World units kept around the route inside the map, so the road edges and markers stay in.
    float border = 6;

    void describe(skid::Fields& f) override;
    void onStart() override;
    void onLateFrame() override;

  private:
    void measureRoute();
    // Places the map in its corner of `view` (screen pixels) and fits the frame into it.
    void fitInto(skid::PixelRect view, int screenWidth, int screenHeight);

    // The route's bounds (x, z) with the border, in world units.
    skid::Rect frame_;
    float top_ = 0;
    skid::Ref<Menu_Manager> menu_;
};
