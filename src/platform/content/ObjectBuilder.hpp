#pragma once
// The first loading pass: scene objects from their JSON descriptions (plain objects and prefab
// instances with overrides), their components and plain field values. References are only noted.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/FieldReader.hpp"

namespace skid {

class AssetLibrary;
class Component;
class LoadErrors;
class Scene;
class SceneObject;

class ObjectBuilder {
  public:
    ObjectBuilder(AssetLibrary& library, Scene& scene, LoadErrors& errors, std::string file,
                  std::vector<PendingRef>& pending);

    // One object and everything below it, under `parent` (nullptr: a scene root). `parentPath` is
    // the parent's path as references spell it ("" for the scene root). nullptr if nothing was built.
    SceneObject* build(const nlohmann::json& desc, SceneObject* parent, const std::string& parentPath);
    // The root of a prefab file, named after the prefab; `created` sees it before its children.
    SceneObject* buildPrefabRoot(const nlohmann::json& desc, const std::string& name,
                                 const std::function<void(SceneObject&)>& created);

  private:
    SceneObject* buildPlain(const nlohmann::json& desc, SceneObject* parent, const std::string& path,
                            const std::string& name, const std::function<void(SceneObject&)>& created);
    SceneObject* buildInstance(const nlohmann::json& desc, SceneObject* parent, const std::string& path,
                               const std::string* name, const std::function<void(SceneObject&)>& created);
    // name, tag, layer, active and the transform; false for a key it does not know.
    bool applyCommon(SceneObject& obj, const std::string& key, const nlohmann::json& value,
                     const std::string& path);
    void addComponents(SceneObject& obj, const nlohmann::json& list, const std::string& path);
    void overrideComponents(SceneObject& obj, const nlohmann::json& overrides, const std::string& path);
    void overrideChildren(SceneObject& root, const nlohmann::json& overrides, const std::string& path);
    void applyOverride(SceneObject& obj, const nlohmann::json& desc, const std::string& path);
    // "enabled" and "fields" of one component entry; `skipType` lets a plain entry keep its "type".
    void readComponent(Component& c, const nlohmann::json& entry, const std::string& path,
                       const std::string& label, bool skipType);
    void fail(const std::string& object, const std::string& field, std::string message);

    AssetLibrary& library_;
    Scene& scene_;
    LoadErrors& errors_;
    std::string file_;
    FieldReader reader_;
};

}  // namespace skid
