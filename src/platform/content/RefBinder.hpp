#pragma once
// The second loading pass: binds the references noted while building. "/A/B" is a path from the
// scene root (in a prefab, from the prefab's root, itself "/"); "prefab:Name[/A/B]" is a template
// or an object inside one; "data:Name" a data asset. A component reference names its object.
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/FieldReader.hpp"

namespace skid {

class AssetLibrary;
class LoadErrors;
class Scene;
class SceneObject;

class RefBinder {
  public:
    // Paths starting with "/" resolve in `scene` or below `prefabRoot`; a data asset has neither.
    RefBinder(AssetLibrary& library, LoadErrors& errors, std::string file, const Scene* scene,
              SceneObject* prefabRoot)
        : library_(library),
          errors_(errors),
          file_(std::move(file)),
          scene_(scene),
          prefabRoot_(prefabRoot) {}

    void bind(const std::vector<PendingRef>& refs);

    // The object that the steps of `path` ("A/B", empty steps skipped) name below `from`; no steps
    // name `from` itself. nullptr with the missing step in `why`.
    static SceneObject* findBelow(SceneObject& from, std::string_view path, std::string& why);

  private:
    void bindObject(const PendingRef& ref);
    void bindData(const PendingRef& ref);
    // The object a path names, or nullptr with the reason in `why`.
    SceneObject* resolve(const std::string& path, std::string& why);
    SceneObject* resolveLocal(const std::string& path, std::string& why);
    SceneObject* resolvePrefab(const std::string& target, std::string& why);
    void fail(const PendingRef& ref, std::string message);

    AssetLibrary& library_;
    LoadErrors& errors_;
    std::string file_;
    const Scene* scene_;
    SceneObject* prefabRoot_;
};

}  // namespace skid
