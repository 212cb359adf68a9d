#pragma once
// The clips the game can play, by name. Adding a clip under a taken name replaces it; voices already
// playing the old one keep it until they finish.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace skid {

class ClipLibrary {
  public:
    std::shared_ptr<const AudioClip> add(AudioClip clip);
    // nullptr for an unknown name.
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    // Seconds; 0 for an unknown name.
    double duration(std::string_view name) const;
    // Sorted by name.
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }

  private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace skid
