#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/GameSounds.hpp"
#include "platform/audio/SoundSynth.hpp"

namespace skid::test {
namespace {

SynthRecipe recipeNamed(const std::string& name, float length) {
    SynthRecipe r = GameSounds::recipes().front();
    r.name = name;
    r.length = length;
    return r;
}

// A recipe is a clip the library knows by name before any sample exists; the first lookup makes it,
// and later lookups share that one clip.
TEST(ClipLibraryTest, RecipesBecomeClipsOnFirstLookupAndClipsReplaceRecipes) {
    ClipLibrary library;
    library.addRecipe(recipeNamed("later", 0.5f));
    library.addRecipe(recipeNamed("replaced", 0.5f));
    library.add(*AudioClip::fromFloats("replaced", 22050, std::vector<float>(2205, 0.5f)));
    EXPECT_EQ(library.size(), 2u);
    EXPECT_EQ(library.names(), (std::vector<std::string>{"later", "replaced"}));

    auto made = library.find("later");
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->duration(), 0.5, 1e-4);
    EXPECT_EQ(library.find("later"), made) << "synthesized once";
    EXPECT_EQ(made->pcm(), SoundSynth::make(recipeNamed("later", 0.5f))->pcm());
    EXPECT_NEAR(library.duration("replaced"), 0.1, 1e-4) << "the clip added after the recipe wins";
    EXPECT_EQ(library.size(), 2u);

    library.addRecipe(recipeNamed("later", 0.25f));
    EXPECT_NEAR(library.duration("later"), 0.25, 1e-4) << "a recipe under a taken name replaces the clip";
    EXPECT_EQ(library.find("missing"), nullptr);
}

// With no output to hear them, every game sound is still known and lasts exactly as long as the
// synthesized one, so voices finish on the same frame; only the samples are skipped.
TEST(ClipLibraryTest, ASilentLibraryMakesSilenceOfEachRecipesExactLength) {
    ClipLibrary silent;
    silent.setSilent(true);
    for (const SynthRecipe& recipe : GameSounds::recipes()) {
        silent.addRecipe(recipe);
        auto clip = silent.find(recipe.name);
        ASSERT_NE(clip, nullptr) << recipe.name;
        const auto heard = SoundSynth::make(recipe);
        EXPECT_EQ(clip->frameCount(), heard->frameCount()) << recipe.name;
        EXPECT_EQ(clip->sampleRate(), heard->sampleRate()) << recipe.name;
        EXPECT_EQ(std::count(clip->pcm().begin(), clip->pcm().end(), 0), std::ssize(clip->pcm()))
            << recipe.name;
    }
}

}  // namespace
}  // namespace skid::test
