#pragma once
// Components that must stay idle in the menu ask whether the scene named "Menu" is loaded.
#include "platform/app/SceneLoader.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Scene.hpp"

inline bool menuSceneIsLoaded(const skid::Component& asking) {
    if (const skid::SceneLoader* loader = asking.context().loader)
        return loader->isSceneLoaded("Menu");
    // Without a loader (a scene run on its own) the scene's own name tells.
    return asking.scene().name() == "Menu";
}
