/*
 * Keeps each name either as a finished clip or as a pending recipe, never both, which is why
 * size() can add the two maps. Lookup turns a recipe into a clip and moves it across, so even the
 * const find(), contains() and duration() can change the maps.
 */
#include "platform/audio/ClipLibrary.hpp"

#include <algorithm>

#include "platform/audio/SoundSynth.hpp"

namespace skid {

std::shared_ptr<const AudioClip> ClipLibrary::add(AudioClip clip) {
    // The name is copied out before the clip is moved from.
    std::string name = clip.name();
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    recipes_.erase(name);
    clips_.insert_or_assign(std::move(name), shared);
    return shared;
}

void ClipLibrary::addRecipe(SynthRecipe recipe) {
    clips_.erase(recipe.name);
    // The key needs its own copy because the recipe is moved in the same call.
    std::string name = recipe.name;
    recipes_.insert_or_assign(std::move(name), std::move(recipe));
}

std::shared_ptr<const AudioClip> ClipLibrary::find(std::string_view name) const {
    if (auto it = clips_.find(name); it != clips_.end())
        return it->second;
    auto pending = recipes_.find(name);
    if (pending == recipes_.end())
        return nullptr;
    std::optional<AudioClip> made =
        silent_ ? SoundSynth::makeSilence(pending->second) : SoundSynth::make(pending->second);
    // Erased only after synthesis has read it, and also when nothing was made, so a failing recipe
    // is tried once.
    recipes_.erase(pending);
    if (!made)
        return nullptr;
    auto shared = std::make_shared<const AudioClip>(std::move(*made));
    clips_.emplace(shared->name(), shared);
    return shared;
}

double ClipLibrary::duration(std::string_view name) const {
    auto clip = find(name);
    return clip ? clip->duration() : 0.0;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (const auto& [name, clip] : clips_)
        out.push_back(name);
    for (const auto& [name, recipe] : recipes_)
        out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace skid
