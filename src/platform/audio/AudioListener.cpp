/*
 * Ties the component's enabled span to its scene's SceneAudio; disabling tolerates a scene that no
 * longer has that system.
 */
#include "platform/audio/AudioListener.hpp"

#include "platform/audio/SceneAudio.hpp"
#include "platform/engine/Scene.hpp"

namespace skid {

void AudioListener::onEnabled() {
    scene().system<SceneAudio>().addListener(*this);
}

void AudioListener::onDisabled() {
    if (auto* audio = scene().findSystem<SceneAudio>())
        audio->removeListener(*this);
}

}  // namespace skid
