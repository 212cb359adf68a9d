/*
 * Turns the scene's object tree into a flat list of placed nodes, passes navigation and pointer
 * input to the controls on them and draws them. The branch list is rebuilt when the scene's
 * structure version changes; the nodes are rebuilt from it for input, for drawing, and on request
 * while stale_ is set. Parents come before children in both lists, so drawing runs forwards and
 * hit testing backwards. Presses, clicks, submits and trigger calls set stale_ first, so that the
 * next look sees what their handlers changed.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

#include "platform/devices/InputDevices.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/MenuInputModule.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/PointerTrigger.hpp"
#include "platform/ui/RendererPainter.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiPainter.hpp"
#include "platform/ui/UiRect.hpp"

namespace skid {
namespace {

// Passes over a disabled T and goes on to later ones, unlike firstIfEnabled, where a disabled
// first one hides the rest.
template <class T>
T* enabledOn(UiRoles& roles, const SceneObject& o) {
    for (const auto& c : o.components()) {
        T* t = roles.as<T>(*c);
        if (t && t->enabled())
            return t;
    }
    return nullptr;
}

// The nearest object from `o` upwards with an enabled T: where a hit on a label or picture inside a
// control ends up.
template <class T>
T* handlerAbove(UiRoles& roles, SceneObject& o) {
    for (SceneObject* p = &o; p; p = p->parent()) {
        if (T* t = enabledOn<T>(roles, *p))
            return t;
    }
    return nullptr;
}

// Pictures and texts take hits only with raycastTarget set, controls and triggers whenever they
// are enabled.
bool takesHits(UiRoles& roles, const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled())
            continue;
        if (auto* p = roles.as<Picture>(*c); p && p->raycastTarget)
            return true;
        if (auto* t = roles.as<Text>(*c); t && t->raycastTarget)
            return true;
        if (roles.as<Selectable>(*c) || roles.as<PointerTrigger>(*c))
            return true;
    }
    return false;
}

bool isWidget(UiRoles& roles, const Component& c) {
    return roles.as<Picture>(c) || roles.as<Text>(c) || roles.as<Selectable>(c) ||
           roles.as<PointerTrigger>(c);
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : SceneSystem(scene) {}
UiSystem::~UiSystem() = default;

void UiSystem::setScreenSize(int width, int height) {
    screenSize_ = {width, height};
}

// A size set by hand wins over the renderer's; with neither, the default mapping applies.
CanvasMapping UiSystem::mapping() const {
    if (screenSize_)
        return CanvasMapping(screenSize_->first, screenSize_->second);
    if (const Renderer* r = scene().context().renderer)
        return CanvasMapping(r->screenWidth(), r->screenHeight());
    return {};
}

void UiSystem::setSprites(const SpriteLibrary* sprites) {
    sprites_ = sprites;
    if (rendererPainter_)
        rendererPainter_->setSprites(sprites);
}

// A painter set from outside wins. Otherwise one for the renderer is made on first use and kept;
// without a renderer the result is null, which callers have to check.
UiPainter* UiSystem::painter() {
    if (painter_)
        return painter_;
    if (!rendererPainter_ && scene().context().renderer)
        rendererPainter_ = std::make_unique<RendererPainter>(*scene().context().renderer, sprites_);
    return rendererPainter_.get();
}

std::optional<Vec2> UiSystem::spriteSize(std::string_view sprite) {
    UiPainter* p = painter();
    return p ? p->imageSize(sprite) : std::nullopt;
}

MenuFocus* UiSystem::focus() {
    // The usual scene has one focus service or none; several are ordered by a walk of the scene.
    if (liveFocus_.size() < 2)
        return liveFocus_.empty() ? nullptr : liveFocus_.front();
    refreshShape();
    // The candidates are in scene order and were collected without regard to being enabled, hence
    // the test here.
    for (MenuFocus* f : focusCandidates_) {
        if (f->isActiveAndEnabled())
            return f;
    }
    return nullptr;
}

void UiSystem::focusLive(MenuFocus& focus, bool live) {
    // Erasing first keeps the list free of duplicates when a focus reports itself live twice.
    std::erase(liveFocus_, &focus);
    if (live)
        liveFocus_.push_back(&focus);
}

void UiSystem::refreshShape() {
    if (shapeVersion_ == scene().structureVersion())
        return;
    branches_.clear();
    focusCandidates_.clear();
    for (std::size_t i = 0; i < scene().rootCount(); ++i)
        collectBranch(scene().root(i), -1);
    shapeVersion_ = scene().structureVersion();
}

// Adds the object and then its children, depth first, and returns whether a widget was found in
// the branch. Plain ancestors of a widget stay in the list because gather needs their placement
// and panel groups. An inactive or dying object drops out with everything below it.
bool UiSystem::collectBranch(SceneObject& object, int parent) {
    if (!object.activeInHierarchy() || object.isBeingDestroyed())
        return false;
    // Children use this index as their parent. It stays right because they append behind it and
    // remove only their own entries.
    const int index = static_cast<int>(branches_.size());
    bool widget = false;
    for (const auto& c : object.components()) {
        if (MenuFocus* f = roles_.as<MenuFocus>(*c))
            focusCandidates_.push_back(f);
        widget = widget || isWidget(roles_, *c);
    }
    branches_.push_back({&object, parent, widget});
    bool kept = widget;
    // The recursive call stands left of the || so that a kept child does not stop its siblings
    // from being collected.
    for (std::size_t i = 0; i < object.childCount(); ++i)
        kept = collectBranch(object.child(i), index) || kept;
    // Nothing below was kept either, so this object is the last entry.
    if (!kept)
        branches_.pop_back();
    return kept;
}

void UiSystem::gather() {
    refreshShape();
    nodes_.clear();
    struct Inherited {
        Placement placement;
        float alpha;
        bool blocks;
    };
    // Runs parallel to branches_, so a branch's parent index also finds the parent's entry here,
    // which is already filled because parents come first.
    std::vector<Inherited> placed;
    placed.reserve(branches_.size());
    const Inherited canvas{UiLayout::canvas(mapping().visibleArea()), 1, true};
    for (const Branch& b : branches_) {
        const Inherited& parent = b.parent < 0 ? canvas : placed[static_cast<std::size_t>(b.parent)];
        const SceneObject& object = *b.object;
        Inherited here{UiLayout::place(object, roles_.firstIfEnabled<UiRect>(object), parent.placement),
                       parent.alpha, parent.blocks};
        for (const auto& c : object.components()) {
            const PanelGroup* g = roles_.as<PanelGroup>(*c);
            if (g && g->enabled()) {
                // Opacities multiply, so a group at 0.5 inside another at 0.5 leaves 0.25. One
                // group that does not block the pointer turns blocking off for its whole branch.
                here.alpha *= g->opacity;
                here.blocks = here.blocks && g->blocksPointer;
            }
        }
        if (b.widget)
            nodes_.push_back(
                {b.object, here.placement.rect, here.alpha, here.blocks, takesHits(roles_, object)});
        // Done for plain objects too; skipping them would shift the parent indices.
        placed.push_back(here);
    }
    stale_ = false;
}

const std::vector<UiNode>& UiSystem::nodes() {
    // Hooks and handlers may have moved or switched anything since the last look.
    if (stale_)
        gather();
    return nodes_;
}

// Searches from the back because later nodes are drawn on top. The result points into nodes_ and
// holds only until the next gather.
const UiNode* UiSystem::hit(Vec2 at) {
    const std::vector<UiNode>& all = nodes();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->blocks && it->raycastable && it->rect.contains(at.x, at.y))
            return &*it;
    }
    return nullptr;
}

const UiNode* UiSystem::nodeOf(const SceneObject& object) {
    for (const UiNode& n : nodes()) {
        if (n.object == &object)
            return &n;
    }
    return nullptr;
}

SceneObject* UiSystem::hitTest(Vec2 canvasPoint) {
    // Forces a fresh gather, so the caller gets the layout as it is now.
    stale_ = true;
    const UiNode* n = hit(canvasPoint);
    return n ? n->object : nullptr;
}

void UiSystem::beforeFrame() {
    stale_ = true;
    InputDevices* input = scene().context().input;
    if (!input)
        return;
    MenuFocus* f = focus();
    const NavigationSettings settings = NavigationSettings::of(f ? f->inputModule() : nullptr);
    const std::optional<MoveDirection> move = navigator_.poll(*input, settings, scene().time().frameTime);
    const bool navigating = f && f->navigationEnabled();
    // Input is judged against the widgets as they stand before any handler runs (a drag may move a
    // slider's handle before the hover test); a frame with none leaves the look to whoever asks.
    if ((navigating && move) || !input->pointers().empty() || !presses_.empty())
        gather();
    if (navigating)
        navigate(*f, *input, settings, move);
    // The focus is looked up again because a handler run by navigate may have changed which one is
    // live.
    processPointers(*input, focus());
}

void UiSystem::navigate(MenuFocus& focus, InputDevices& input, const NavigationSettings& settings,
                        std::optional<MoveDirection> move) {
    SceneObject* current = focus.selected();
    Selectable* s = current ? enabledOn<Selectable>(roles_, *current) : nullptr;
    // The control is offered the move first; only when its move returns false does the selection
    // look for a neighbour.
    if (move && s && s->isUsable() && !s->move(*move)) {
        const UiNode* n = nodeOf(*current);
        // A selected object without a node gets its rectangle worked out on its own.
        const Rect from = n ? n->rect : UiLayout::placementOf(*current).rect;
        if (SceneObject* next = FocusNavigator::target(nodes(), *s, from, *move)) {
            focus.setSelected(next);
            // Read again so that a submit in the same frame goes to the newly selected control.
            s = enabledOn<Selectable>(roles_, *next);
        }
    }
    if (s && input.buttonDown(settings.submitButton) && s->isUsable()) {
        stale_ = true;
        s->submit();
    }
}

void UiSystem::processPointers(InputDevices& input, MenuFocus* focus) {
    const CanvasMapping map = mapping();
    // Found anew each time, so nothing stays hovered once the mouse is gone from the list.
    hovered_ = nullptr;
    // A copy, so a handler that feeds the devices cannot pull the list from under this loop.
    const std::vector<Pointer> pointers = input.pointers();
    for (const Pointer& p : pointers) {
        const Vec2 at = map.windowToCanvas(p.x, p.y);
        // Press, drag and release are handled in this order so that a tap that begins and ends
        // within one frame still finds its press record.
        if (p.pressed)
            pressed(p.id, at, focus);
        if (auto it = presses_.find(p.id); it != presses_.end()) {
            it->second.position = at;
            // The control is taken from the press, not from what lies under the pointer, so a drag
            // goes on after the pointer has left the control.
            if (SceneObject* ctl = it->second.control.get(); ctl && p.held) {
                if (Selectable* s = enabledOn<Selectable>(roles_, *ctl))
                    s->pointerDrag(at, UiLayout::placementOf(*ctl).rect);
            }
        }
        if (p.released)
            released(p.id, at);
        if (p.id == InputDevices::kMousePointer && !p.released) {
            const UiNode* n = hit(at);
            Selectable* s = n ? handlerAbove<Selectable>(roles_, *n->object) : nullptr;
            hovered_ = s && s->isUsable() ? &s->object() : nullptr;
        }
    }
    // A pointer that vanished without a release (a device reset) still lets go of what it held.
    std::vector<int> lost;
    // The ids are collected first because released erases from presses_, which would break this
    // loop.
    for (const auto& [id, press] : presses_) {
        bool listed = false;
        for (const Pointer& p : pointers)
            listed = listed || p.id == id;
        if (!listed)
            lost.push_back(id);
    }
    // The last known position stands in for the point of release.
    for (int id : lost)
        released(id, presses_[id].position);
}

void UiSystem::pressed(int id, Vec2 at, MenuFocus* focus) {
    const UiNode* n = hit(at);
    SceneObject* target = n ? n->object : nullptr;
    // Control and trigger are looked up separately, so one press can serve a button and a trigger
    // on a panel around it.
    Selectable* s = target ? handlerAbove<Selectable>(roles_, *target) : nullptr;
    PointerTrigger* t = target ? handlerAbove<PointerTrigger>(roles_, *target) : nullptr;
    // An unusable control ends the search: the press gets no control, even if a usable one lies
    // further up.
    if (s && !s->isUsable())
        s = nullptr;
    if (t && !PanelGroup::interactableAt(t->object()))
        t = nullptr;
    Press press;
    press.position = at;
    press.control = s ? &s->object() : nullptr;
    press.trigger = t ? &t->object() : nullptr;
    // Replaces whatever an earlier press left under this id.
    presses_[id] = press;
    // Pressing anything but a usable control clears the selection.
    if (focus)
        focus->setSelected(s ? &s->object() : nullptr);
    stale_ = true;
    if (s)
        s->pointerDrag(at, n->rect);
    if (t)
        t->pointerDown({id, at});
}

void UiSystem::released(int id, Vec2 at) {
    auto it = presses_.find(id);
    if (it == presses_.end())
        return;
    // Copied and erased before any handler runs, so a handler that leads back here finds no press
    // and cannot click a second time.
    const Press press = it->second;
    presses_.erase(it);
    // The trigger hears of the release wherever the pointer is, while the control below needs the
    // release to land on it.
    if (SceneObject* o = press.trigger.get()) {
        if (PointerTrigger* t = enabledOn<PointerTrigger>(roles_, *o)) {
            stale_ = true;
            t->pointerUp({id, at});
        }
    }
    SceneObject* ctl = press.control.get();
    if (!ctl)
        return;
    // Looked up after pointerUp has run, so a widget moved or hidden by that handler is judged by
    // its new state.
    const UiNode* n = hit(at);
    // A release over a label or picture inside the control counts as one over the control itself.
    if (!n || !(n->object == ctl || n->object->isDescendantOf(*ctl)))
        return;
    if (Selectable* s = enabledOn<Selectable>(roles_, *ctl)) {
        stale_ = true;
        s->pointerClick();
    }
}

// Keyed by the object that shows the tint, which need not be the control. It reads nodes_ as it
// stands, so gather has to come first.
UiDrawer::Tints UiSystem::tints() {
    UiDrawer::Tints out;
    const MenuFocus* f = focus();
    const SceneObject* selected = f ? f->selected() : nullptr;
    for (const UiNode& n : nodes_) {
        const Selectable* s = enabledOn<Selectable>(roles_, *n.object);
        if (!s)
            continue;
        SelectionState state = SelectionState::Normal;
        bool held = false;
        for (const auto& [id, press] : presses_)
            held = held || press.control.get() == n.object;
        // The order settles overlaps: disabled beats pressed, and pressed beats highlighted, which
        // covers both selection and hover.
        if (!s->isUsable())
            state = SelectionState::Disabled;
        else if (held)
            state = SelectionState::Pressed;
        else if (n.object == selected || n.object == hovered_.get())
            state = SelectionState::Highlighted;
        out[&s->tintTarget()] = s->tint(state);
    }
    return out;
}

void UiSystem::render() {
    const Renderer* renderer = scene().context().renderer;
    // A painter set from outside still gets its drawing when the renderer discards frames.
    if (!painter_ && renderer && renderer->discardsFrames())
        return;
    UiPainter* p = painter();
    if (!p)
        return;
    // Gathers whatever stale_ says, since components may have changed since the input pass without
    // setting it.
    gather();
    const UiDrawer::Tints t = tints();
    for (const UiNode& n : nodes_)
        UiDrawer::draw(n, t, *p, roles_);
    // Comes after the widgets so that none of them covers the frame.
    drawFocusFrame(*p);
}

void UiSystem::drawFocusFrame(UiPainter& painter) {
    MenuFocus* f = focus();
    if (!f || f->frameWidth <= 0 || !f->selected())
        return;
    const UiNode* n = nodeOf(*f->selected());
    // Takes the first control even if it is disabled and leaves the decision to isUsable.
    auto* s = n ? roles_.first<Selectable>(*f->selected()) : nullptr;
    if (!s || !s->isUsable() || n->alpha <= 0)
        return;
    const float w = f->frameWidth;
    // The frame lies outside the widget: width 4 around 100 by 40 gives an outer rectangle of 108
    // by 48.
    const Rect r{n->rect.x - w, n->rect.y - w, n->rect.width + 2 * w, n->rect.height + 2 * w};
    const Color c = UiDrawer::shown(f->frameColor, n->alpha);
    painter.fillRect({r.x, r.y, r.width, w}, c);
    painter.fillRect({r.x, r.top() - w, r.width, w}, c);
    // The side strips leave out the corners, 48 - 2 * 4 = 40 high in that case, because a
    // translucent colour painted twice there would show darker or denser.
    painter.fillRect({r.x, r.y + w, w, r.height - 2 * w}, c);
    painter.fillRect({r.right() - w, r.y + w, w, r.height - 2 * w}, c);
}

}  // namespace skid
