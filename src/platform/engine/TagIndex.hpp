#pragma once
// Every object of one scene by tag, active or not, in no particular order: tag lookups read the few
// objects with the tag instead of walking the whole scene. The scene filters and orders what it finds.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace skid {

class SceneObject;

class TagIndex {
  public:
    void add(SceneObject& object);
    // Does nothing for an object that is not indexed.
    void remove(SceneObject& object);
    // Empty for a tag no object has.
    const std::vector<SceneObject*>& tagged(std::string_view tag) const;

  private:
    std::map<std::string, std::vector<SceneObject*>, std::less<>> byTag_;
};

}  // namespace skid
