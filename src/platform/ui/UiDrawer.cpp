/*
 * Paints one widget from its node's rectangle and opacity and the enabled parts on its object. The
 * order is fixed as picture, slider, toggle box, text, so later parts cover earlier ones. Colours
 * are multiplied by the state tint unclamped and go through shown last, which clamps them and
 * applies the panel opacity. An object with no entry in the tint map counts as white, which leaves
 * its colours as they are.
 */
#include "platform/ui/UiDrawer.hpp"

#include <algorithm>

#include "platform/engine/SceneObject.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiRoles.hpp"

namespace skid {
namespace {

Color tintOf(const UiDrawer::Tints& tints, const SceneObject& o) {
    auto it = tints.find(&o);
    return it != tints.end() ? it->second : Color::white();
}

void drawSlider(const Slider& s, const UiNode& n, Color tint, bool hasPicture, UiPainter& p) {
    const Rect& r = n.rect;
    const float barHeight = r.height * 0.4f;
    // Centres the bar vertically: a rectangle 20 high at y 10 gives a bar 8 high that starts at
    // 16.
    const Rect bar{r.x, r.y + (r.height - barHeight) * 0.5f, r.width, barHeight};
    // An enabled picture on the same object takes the place of the track.
    if (!hasPicture)
        p.fillRect(bar, UiDrawer::shown(s.trackColor, n.alpha));
    const float t = s.normalizedValue();
    p.fillRect({bar.x, bar.y, bar.width * t, bar.height}, UiDrawer::shown(s.fillColor, n.alpha));
    const float handle = std::min(r.height, 24.0f);
    // The handle is centred on the end of the fill, so at 0 a handle 24 wide starts 12 units left
    // of the rectangle.
    p.fillRect({r.x + r.width * t - handle * 0.5f, r.y + (r.height - handle) * 0.5f, handle, handle},
               UiDrawer::shown(tint, n.alpha));
}

void drawToggleBox(const Toggle& t, const UiNode& n, Color tint, UiPainter& p) {
    const Rect& r = n.rect;
    const float side = std::min(r.width, r.height);
    const Rect box{r.x, r.y + (r.height - side) * 0.5f, side, side};
    p.fillRect(box, UiDrawer::shown(UiDrawer::multiply({0.2f, 0.2f, 0.2f, 1}, tint), n.alpha));
    if (t.isOn()) {
        // A box with side 20 gets an inset of 5 and so a mark 10 wide in its middle.
        const float inset = side * 0.25f;
        p.fillRect({box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset},
                   UiDrawer::shown(tint, n.alpha));
    }
}

}  // namespace

Color UiDrawer::multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color UiDrawer::shown(Color c, float opacity) {
    // Clamping comes after the tint: a channel of 0.5 under a tint of 1.5 shows as 0.75, where
    // clamping the tint first would leave 0.5.
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {unit(c.r), unit(c.g), unit(c.b), unit(c.a) * unit(opacity)};
}

void UiDrawer::draw(const UiNode& node, const Tints& tints, UiPainter& painter, UiRoles& roles) {
    if (node.alpha <= 0)
        return;
    const SceneObject& o = *node.object;
    const Color tint = tintOf(tints, o);
    const Picture* picture = roles.firstIfEnabled<Picture>(o);
    if (picture) {
        const Color c = shown(multiply(picture->color, tint), node.alpha);
        if (c.a > 0) {
            if (picture->sprite.empty())
                painter.fillRect(node.rect, c);
            else
                painter.drawImage(picture->sprite, node.rect, c);
        }
    }
    if (const Slider* s = roles.firstIfEnabled<Slider>(o))
        drawSlider(*s, node, tint, picture != nullptr, painter);
    if (const Toggle* t = roles.firstIfEnabled<Toggle>(o); t && !t->graphic && !picture)
        drawToggleBox(*t, node, tint, painter);
    if (const Text* text = roles.firstIfEnabled<Text>(o); text && !text->text.empty()) {
        TextStyle style = text->style();
        // Text takes the panel opacity but not the state tint.
        style.color = shown(style.color, node.alpha);
        if (style.color.a > 0)
            painter.drawText(text->text, node.rect, style);
    }
}

}  // namespace skid
