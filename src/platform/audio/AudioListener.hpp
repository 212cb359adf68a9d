#pragma once
// Marks the object the game is heard from, normally the active camera; the scene's listener follows
// it every frame. With none live the listener stays at the world origin.
#include "platform/engine/Component.hpp"

namespace skid {

class AudioListener final : public Component {
    SKID_COMPONENT(AudioListener)

    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace skid
