#pragma once
// Renders synth recipes into clips: deterministic (noise comes from a hash of the sample index),
// so every start-up makes the same sounds, and loops wrap without a click.
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SynthRecipe.hpp"

namespace skid {

class ClipLibrary;

class SoundSynth {
  public:
    // Samples in -1..1, recipe.length · recipe.rate of them.
    static std::vector<float> render(const SynthRecipe& recipe);
    static std::optional<AudioClip> make(const SynthRecipe& recipe);
    // The clip the recipe makes, as silence: same name, rate and length.
    static std::optional<AudioClip> makeSilence(const SynthRecipe& recipe);
    // Adds the game's own sounds to the library (synthesized when first played); returns how many.
    static int addGameSounds(ClipLibrary& library);

  private:
    static std::size_t frameCount(const SynthRecipe& recipe);
};

}  // namespace skid
