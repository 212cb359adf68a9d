/*
 * Turns a camera's fields and transform into a clear mode, a layer test, a pixel rectangle and the
 * view and projection matrices. worldToScreen chains them: the rectangle gives the aspect, the
 * aspect shapes the projection, and the projected point is mapped back into the rectangle. The
 * camera is registered with the RenderSystem while enabled.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.hpp"
#include "platform/math/MathUtil.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"

namespace skid {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

}  // namespace

void Camera::describe(Fields& f) {
    f("fieldOfView", fieldOfView)("nearClip", nearClip)("farClip", farClip)("viewportX", viewportX)(
        "viewportY", viewportY)("viewportWidth", viewportWidth)("viewportHeight", viewportHeight)(
        "depth", depth)("clearFlags", clearFlags)("backgroundColor", backgroundColor)(
        "cullingMask", cullingMask)("orthographic", orthographic)("orthographicSize", orthographicSize)(
        "fog", fog)("fogColor", fogColor)("fogStart", fogStart)("fogEnd", fogEnd);
}

void Camera::onEnabled() {
    scene().system<RenderSystem>().add(this);
}

void Camera::onDisabled() {
    if (auto* s = scene().findSystem<RenderSystem>())
        s->remove(this);
}

void Camera::setViewport(Rect r) {
    viewportX = r.x;
    viewportY = r.y;
    viewportWidth = r.width;
    viewportHeight = r.height;
}

// Any unrecognised text falls through to Color.
ClearMode Camera::clearMode() const {
    if (clearFlags == "Depth")
        return ClearMode::Depth;
    if (clearFlags == "Nothing" || clearFlags == "None")
        return ClearMode::Nothing;
    return ClearMode::Color;
}

bool Camera::seesLayer(int layer) const {
    if (layer < 0 || layer > 31)
        return false;
    // The unsigned cast makes layer 31 an ordinary bit even when the mask is negative.
    return (static_cast<unsigned>(cullingMask) >> layer) & 1u;
}

int Camera::screenWidth() const {
    // The context is read only when the object is in a scene; otherwise the default size applies.
    const Renderer* r = object().scene() ? context().renderer : nullptr;
    return r ? r->screenWidth() : kDefaultWidth;
}

int Camera::screenHeight() const {
    const Renderer* r = object().scene() ? context().renderer : nullptr;
    return r ? r->screenHeight() : kDefaultHeight;
}

// Rounding edges instead of sizes lets neighbouring viewports meet without a gap: on 1281 pixels,
// two halves become 0 to 641 and 641 to 1281.
PixelRect Camera::pixelRect(int sw, int sh) const {
    const float x0 = clamp01(viewportX), y0 = clamp01(viewportY);
    const float x1 = clamp01(viewportX + viewportWidth), y1 = clamp01(viewportY + viewportHeight);
    PixelRect r;
    r.x = static_cast<int>(std::lround(x0 * sw));
    r.y = static_cast<int>(std::lround(y0 * sh));
    r.width = std::max(0, static_cast<int>(std::lround(x1 * sw)) - r.x);
    r.height = std::max(0, static_cast<int>(std::lround(y1 * sh)) - r.y);
    return r;
}

Vec3 Camera::worldToScreen(Vec3 world, int sw, int sh) const {
    const PixelRect px = pixelRect(sw, sh);
    const float aspect = px.height > 0 ? float(px.width) / float(px.height) : 1.0f;
    const Vec4 eye = viewMatrix() * Vec4{world.x, world.y, world.z, 1};
    const Vec4 clip = projectionMatrix(aspect) * eye;
    // Keeps the divide finite for points level with the camera. The returned z is the negated
    // eye-space depth, not a normalised one.
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {px.x + (clip.x / w + 1) * 0.5f * px.width, px.y + (clip.y / w + 1) * 0.5f * px.height, -eye.z};
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return Mat4::view(t.position(), t.rotation());
}

Mat4 Camera::projectionMatrix(float aspect) const {
    // Keeps the depth range from being empty or inverted: near 5 with far 2 becomes 5 and 5.001.
    const float n = std::max(1e-3f, nearClip);
    const float f = std::max(n + 1e-3f, farClip);
    if (orthographic)
        return Mat4::orthographic(std::max(1e-3f, orthographicSize), aspect, n, f);
    return Mat4::perspective(std::clamp(fieldOfView, 1.0f, 179.0f), aspect, n, f);
}

}  // namespace skid
