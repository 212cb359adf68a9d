#pragma once
// The clips the game can play, by name. Adding a clip under a taken name replaces it; voices already
// playing the old one keep it until they finish. A recipe added instead of a clip is synthesized the
// first time its clip is looked up, so a run pays only for the sounds it plays.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SynthRecipe.hpp"

namespace skid {

class ClipLibrary {
  public:
    std::shared_ptr<const AudioClip> add(AudioClip clip);
    void addRecipe(SynthRecipe recipe);
    // nullptr for an unknown name.
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // Seconds; 0 for an unknown name.
    double duration(std::string_view name) const;
    // Sorted by name.
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size() + recipes_.size(); }
    // For an output that plays nothing: recipes then make silence of their full length, so voices
    // keep the same timing without paying for the synthesis.
    void setSilent(bool silent) { silent_ = silent; }

  private:
    // Synthesized on first lookup; a recipe that makes no clip stays unknown.
    mutable std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    mutable std::map<std::string, SynthRecipe, std::less<>> recipes_;
    bool silent_ = false;
};

}  // namespace skid
