#pragma once
// A view of the scene drawn into its viewport (fractions of the screen, from the bottom-left), in
// order of depth. Split screen is two cameras side by side; the minimap is an overhead camera
// whose culling mask holds only the minimap layer.
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/Mat4.hpp"
#include "platform/render/Rect.hpp"

namespace skid {

enum class ClearMode { Color, Depth, Nothing };

class Camera : public Component {
    SKID_COMPONENT(Camera)
  public:
    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    float viewportX = 0;
    float viewportY = 0;
    float viewportWidth = 1;
    float viewportHeight = 1;
    // Lower depth draws first; equal depths keep scene order.
    float depth = 0;
    // "Color" clears colour and depth, "Depth" only depth (an overlay view), "Nothing" neither.
    std::string clearFlags = "Color";
    Color backgroundColor{0.55f, 0.7f, 0.88f, 1};
    // Bit n set: objects on layer n are drawn.
    int cullingMask = -1;
    bool orthographic = false;
    // Half the view's height in world units.
    float orthographicSize = 5;
    bool fog = false;
    Color fogColor{0.7f, 0.78f, 0.88f, 1};
    float fogStart = 40;
    float fogEnd = 160;

    void describe(Fields& fields) override;
    void onEnabled() override;
    void onDisabled() override;

    Rect viewport() const { return {viewportX, viewportY, viewportWidth, viewportHeight}; }
    void setViewport(Rect fractions);
    ClearMode clearMode() const;
    bool seesLayer(int layer) const;

    // The renderer's screen size, or 1280x720 when the context has no renderer.
    int screenWidth() const;
    int screenHeight() const;
    // Whole pixels; neighbouring viewports share their edge exactly.
    PixelRect pixelRect() const { return pixelRect(screenWidth(), screenHeight()); }
    PixelRect pixelRect(int screenWidth, int screenHeight) const;
    // Pixels from the bottom-left of the screen (the UI canvas's orientation); z is the distance in
    // front of the camera along its forward axis, negative behind it.
    Vec3 worldToScreen(Vec3 world) const { return worldToScreen(world, screenWidth(), screenHeight()); }
    Vec3 worldToScreen(Vec3 world, int screenWidth, int screenHeight) const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
};

}  // namespace skid
