/*
 * Walks the object tree of the scene once at start and gives each button found a listener that
 * plays the click. Buttons created after that walk get none. The sound source is looked up at the
 * moment of the press, and without one the press stays silent.
 */
#include "frontend/MenuSounds.hpp"

#include <functional>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/ui/Button.hpp"

namespace {

void eachObject(skid::SceneObject& o, const std::function<void(skid::SceneObject&)>& visit) {
    visit(o);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        eachObject(o.child(i), visit);
}

}  // namespace

void MenuSounds::onStart() {
    // The listeners are held by the buttons and may outlast this component, so they capture a Ref
    // and test it before use.
    skid::Ref<MenuSounds> self = this;
    for (std::size_t i = 0; i < scene().rootCount(); ++i) {
        eachObject(scene().root(i), [&](skid::SceneObject& o) {
            for (const auto& c : o.components()) {
                if (auto* button = dynamic_cast<skid::Button*>(c.get()))
                    button->onClick.addListener([self](const skid::MessageArg&) {
                        if (self)
                            self->PlayClick();
                    });
            }
        });
    }
}

void MenuSounds::PlayClick() {
    if (auto* source = object().getComponent<skid::AudioSource>())
        source->playOneShot(clickClip, volume);
}
