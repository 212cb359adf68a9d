#include "platform/ui/UiSystem.hpp"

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

namespace skid {
namespace {

template <class T>
T* enabledOn(const SceneObject& o) {
    for (const auto& c : o.components()) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t && t->enabled())
            return t;
    }
    return nullptr;
}

// The nearest object from `o` upwards with an enabled T: where a hit on a label or picture inside a
// control ends up.
template <class T>
T* handlerAbove(SceneObject& o) {
    for (SceneObject* p = &o; p; p = p->parent()) {
        if (T* t = enabledOn<T>(*p))
            return t;
    }
    return nullptr;
}

bool takesHits(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled())
            continue;
        if (auto* p = dynamic_cast<const Picture*>(c.get()); p && p->raycastTarget)
            return true;
        if (auto* t = dynamic_cast<const Text*>(c.get()); t && t->raycastTarget)
            return true;
        if (dynamic_cast<const Selectable*>(c.get()) || dynamic_cast<const PointerTrigger*>(c.get()))
            return true;
    }
    return false;
}

bool isWidget(const SceneObject& o) {
    for (const auto& c : o.components()) {
        const Component* p = c.get();
        if (dynamic_cast<const Picture*>(p) || dynamic_cast<const Text*>(p) ||
            dynamic_cast<const Selectable*>(p) || dynamic_cast<const PointerTrigger*>(p))
            return true;
    }
    return false;
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : SceneSystem(scene) {}
UiSystem::~UiSystem() = default;

void UiSystem::setScreenSize(int width, int height) {
    screenSize_ = {width, height};
}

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

MenuFocus* UiSystem::focus() const {
    for (MenuFocus* f : scene().findComponents<MenuFocus>()) {
        if (f->isActiveAndEnabled())
            return f;
    }
    return nullptr;
}

void UiSystem::gather() {
    nodes_.clear();
    const Placement canvas = UiLayout::canvas();
    for (std::size_t i = 0; i < scene().rootCount(); ++i)
        gatherFrom(scene().root(i), canvas, 1, true);
    stale_ = false;
}

void UiSystem::gatherFrom(SceneObject& object, const Placement& parent, float alpha, bool blocks) {
    if (!object.activeInHierarchy() || object.isBeingDestroyed())
        return;
    const Placement here = UiLayout::place(object, parent);
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<const PanelGroup*>(c.get());
        if (g && g->enabled()) {
            alpha *= g->opacity;
            blocks = blocks && g->blocksPointer;
        }
    }
    if (isWidget(object))
        nodes_.push_back({&object, here.rect, alpha, blocks, takesHits(object)});
    for (std::size_t i = 0; i < object.childCount(); ++i)
        gatherFrom(object.child(i), here, alpha, blocks);
}

const UiNode* UiSystem::hit(Vec2 at) {
    // Handlers may have switched pages since the last look.
    if (stale_)
        gather();
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (it->blocks && it->raycastable && it->rect.contains(at.x, at.y))
            return &*it;
    }
    return nullptr;
}

const UiNode* UiSystem::nodeOf(const SceneObject& object) const {
    for (const UiNode& n : nodes_) {
        if (n.object == &object)
            return &n;
    }
    return nullptr;
}

SceneObject* UiSystem::hitTest(Vec2 canvasPoint) {
    stale_ = true;
    const UiNode* n = hit(canvasPoint);
    return n ? n->object : nullptr;
}

void UiSystem::beforeFrame() {
    gather();
    InputDevices* input = scene().context().input;
    if (!input)
        return;
    MenuFocus* f = focus();
    const NavigationSettings settings = NavigationSettings::of(f ? f->inputModule() : nullptr);
    const std::optional<MoveDirection> move = navigator_.poll(*input, settings, scene().time().frameTime);
    if (f && f->navigationEnabled())
        navigate(*f, *input, settings, move);
    processPointers(*input, focus());
}

void UiSystem::navigate(MenuFocus& focus, InputDevices& input, const NavigationSettings& settings,
                        std::optional<MoveDirection> move) {
    SceneObject* current = focus.selected();
    Selectable* s = current ? enabledOn<Selectable>(*current) : nullptr;
    if (move && s && s->isUsable() && !s->move(*move)) {
        const UiNode* n = nodeOf(*current);
        const Rect from = n ? n->rect : UiLayout::placementOf(*current).rect;
        if (SceneObject* next = FocusNavigator::target(nodes_, *s, from, *move)) {
            focus.setSelected(next);
            s = enabledOn<Selectable>(*next);
        }
    }
    if (s && input.buttonDown(settings.submitButton) && s->isUsable()) {
        stale_ = true;
        s->submit();
    }
}

void UiSystem::processPointers(InputDevices& input, MenuFocus* focus) {
    const CanvasMapping map = mapping();
    hovered_ = nullptr;
    // A copy, so a handler that feeds the devices cannot pull the list from under this loop.
    const std::vector<Pointer> pointers = input.pointers();
    for (const Pointer& p : pointers) {
        const Vec2 at = map.windowToCanvas(p.x, p.y);
        if (p.pressed)
            pressed(p.id, at, focus);
        if (auto it = presses_.find(p.id); it != presses_.end()) {
            it->second.position = at;
            if (SceneObject* ctl = it->second.control.get(); ctl && p.held) {
                if (Selectable* s = enabledOn<Selectable>(*ctl))
                    s->pointerDrag(at, UiLayout::placementOf(*ctl).rect);
            }
        }
        if (p.released)
            released(p.id, at);
        if (p.id == InputDevices::kMousePointer && !p.released) {
            const UiNode* n = hit(at);
            Selectable* s = n ? handlerAbove<Selectable>(*n->object) : nullptr;
            hovered_ = s && s->isUsable() ? &s->object() : nullptr;
        }
    }
    // A pointer that vanished without a release (a device reset) still lets go of what it held.
    std::vector<int> lost;
    for (const auto& [id, press] : presses_) {
        bool listed = false;
        for (const Pointer& p : pointers)
            listed = listed || p.id == id;
        if (!listed)
            lost.push_back(id);
    }
    for (int id : lost)
        released(id, presses_[id].position);
}

void UiSystem::pressed(int id, Vec2 at, MenuFocus* focus) {
    const UiNode* n = hit(at);
    SceneObject* target = n ? n->object : nullptr;
    Selectable* s = target ? handlerAbove<Selectable>(*target) : nullptr;
    PointerTrigger* t = target ? handlerAbove<PointerTrigger>(*target) : nullptr;
    if (s && !s->isUsable())
        s = nullptr;
    if (t && !PanelGroup::interactableAt(t->object()))
        t = nullptr;
    Press press;
    press.position = at;
    press.control = s ? &s->object() : nullptr;
    press.trigger = t ? &t->object() : nullptr;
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
    const Press press = it->second;
    presses_.erase(it);
    if (SceneObject* o = press.trigger.get()) {
        if (PointerTrigger* t = enabledOn<PointerTrigger>(*o)) {
            stale_ = true;
            t->pointerUp({id, at});
        }
    }
    SceneObject* ctl = press.control.get();
    if (!ctl)
        return;
    const UiNode* n = hit(at);
    if (!n || !(n->object == ctl || n->object->isDescendantOf(*ctl)))
        return;
    if (Selectable* s = enabledOn<Selectable>(*ctl)) {
        stale_ = true;
        s->pointerClick();
    }
}

UiDrawer::Tints UiSystem::tints() const {
    UiDrawer::Tints out;
    const MenuFocus* f = focus();
    const SceneObject* selected = f ? f->selected() : nullptr;
    for (const UiNode& n : nodes_) {
        const Selectable* s = enabledOn<Selectable>(*n.object);
        if (!s)
            continue;
        SelectionState state = SelectionState::Normal;
        bool held = false;
        for (const auto& [id, press] : presses_)
            held = held || press.control.get() == n.object;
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
    UiPainter* p = painter();
    if (!p)
        return;
    gather();
    const UiDrawer::Tints t = tints();
    for (const UiNode& n : nodes_)
        UiDrawer::draw(n, t, *p);
}

}  // namespace skid
