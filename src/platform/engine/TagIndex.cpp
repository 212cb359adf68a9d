/*
 * Keeps one bucket of object pointers per tag and stores each object's slot in the object itself,
 * so removal needs no search. Removal uses the current tag_, so an object must be removed before
 * its tag changes.
 */
#include "platform/engine/TagIndex.hpp"

#include "platform/engine/SceneObject.hpp"

namespace skid {

void TagIndex::add(SceneObject& object) {
    auto& bucket = byTag_[object.tag_];
    object.tagSlot_ = bucket.size();
    bucket.push_back(&object);
}

void TagIndex::remove(SceneObject& object) {
    auto it = byTag_.find(object.tag_);
    if (it == byTag_.end())
        return;
    auto& bucket = it->second;
    const std::size_t slot = object.tagSlot_;
    if (slot >= bucket.size() || bucket[slot] != &object)
        return;
    // Order does not matter here: move the last one into the gap.
    bucket[slot] = bucket.back();
    // The moved object must learn its new slot, or its own removal would fail the check above.
    bucket[slot]->tagSlot_ = slot;
    bucket.pop_back();
}

const std::vector<SceneObject*>& TagIndex::tagged(std::string_view tag) const {
    static const std::vector<SceneObject*> none;
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? none : it->second;
}

}  // namespace skid
