#include "platform/audio/ClipLibrary.hpp"

namespace skid {

std::shared_ptr<const AudioClip> ClipLibrary::add(AudioClip clip) {
    std::string name = clip.name();
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    clips_.insert_or_assign(std::move(name), shared);
    return shared;
}

std::shared_ptr<const AudioClip> ClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

double ClipLibrary::duration(std::string_view name) const {
    auto clip = find(name);
    return clip ? clip->duration() : 0.0;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_)
        out.push_back(name);
    return out;
}

}  // namespace skid
