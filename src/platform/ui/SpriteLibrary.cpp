/*
 * Looks sprites up by name, loading each from disk on first use and remembering the outcome,
 * failures included. Images are handed out as shared pointers, so replacing or removing an entry
 * does not destroy one that is still held elsewhere.
 */
#include "platform/ui/SpriteLibrary.hpp"

#include "platform/engine/Log.hpp"

namespace skid {

// Replaces an entry of the same name, including a null one left by a failed look-up.
void SpriteLibrary::add(std::string name, Image image) {
    images_[std::move(name)] = std::make_shared<const Image>(std::move(image));
}

void SpriteLibrary::remove(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end())
        images_.erase(it);
}

bool SpriteLibrary::has(std::string_view name) const {
    auto it = images_.find(name);
    // An entry alone is not enough, since failed look-ups are stored as null.
    return it != images_.end() && it->second;
}

std::shared_ptr<const Image> SpriteLibrary::find(std::string_view name) const {
    // An empty name returns before the cache and the log, so a plain panel causes no warning.
    if (name.empty())
        return nullptr;
    if (auto it = images_.find(name); it != images_.end())
        return it->second;
    std::shared_ptr<const Image> image;
    // A name that climbs out of the folder is refused rather than read.
    const std::string file(name);
    if (!directory_.empty() && file.find("..") == std::string::npos) {
        if (std::optional<Image> loaded = Image::load((directory_ / (file + ".png")).string()))
            image = std::make_shared<const Image>(std::move(*loaded));
    }
    if (!image)
        Log::warning("ui: no sprite named \"" + file + "\"; its pictures draw as plain panels");
    // Stored even when null, so the file is not tried again and the warning is not repeated until
    // the entry is removed. Changing the directory does not clear it.
    images_.emplace(file, image);
    return image;
}

std::optional<Vec2> SpriteLibrary::size(std::string_view name) const {
    std::shared_ptr<const Image> image = find(name);
    if (!image)
        return std::nullopt;
    return Vec2{static_cast<float>(image->width()), static_cast<float>(image->height())};
}

}  // namespace skid
