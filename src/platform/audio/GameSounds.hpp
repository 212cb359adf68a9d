#pragma once
// The recipes of the game's own sounds: engine and skid loops, impacts, countdown beeps, weapons,
// explosions, respawn, UI click and the menu music. Clip names are what scenes refer to.
#include <vector>

#include "platform/audio/SynthRecipe.hpp"

namespace skid {

class GameSounds {
  public:
    static std::vector<SynthRecipe> recipes();
    // The cheerful menu loop: bass, chord stabs, melody and a light beat over four bars.
    static SynthRecipe menuMusic();
};

}  // namespace skid
