#pragma once
// What outlives scenes: the prefab templates (in a scene that is never started), the shared data
// assets, the build order of scenes, and where each named scene, prefab and data file lives.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ComponentRegistry.hpp"
#include "platform/content/LoadErrors.hpp"
#include "platform/content/SceneFile.hpp"
#include "platform/engine/Scene.hpp"

namespace skid {

class AssetLibrary {
  public:
    // `root` is the assets folder; scenes load into `context`, which must outlive the library.
    AssetLibrary(EngineContext& context, const ComponentRegistry& registry, std::filesystem::path root);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const ComponentRegistry& registry() const { return registry_; }
    EngineContext& context() const { return context_; }
    // Holds one root object per loaded prefab; never started, so templates run no hooks.
    Scene& templates() { return templates_; }

    // Loaded on first use and kept; nullptr when missing or unusable (the reasons go to `errors`,
    // or only to the log). Later calls for a broken one return nullptr without reading it again.
    SceneObject* prefab(std::string_view name);
    SceneObject* prefab(std::string_view name, LoadErrors& errors);
    std::shared_ptr<DataAsset> data(std::string_view name);
    std::shared_ptr<DataAsset> data(std::string_view name, LoadErrors& errors);
    template <class T>
    std::shared_ptr<T> dataAs(std::string_view name) {
        return std::dynamic_pointer_cast<T>(data(name));
    }
    // True while the prefab's file is being read (an instance of it now would be a cycle).
    bool isPrefabLoading(std::string_view name) const;

    // build.json: {"scenes": [names]}; index 0 is the title scene, 1 the menu, then the tracks.
    LoadErrors loadBuildOrder();
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    int buildIndexOf(std::string_view scene) const;
    // Empty for an index outside the build order.
    std::string sceneNameAt(int index) const;

    // A path below the assets folder, or nullopt for one that would leave it.
    std::optional<std::filesystem::path> resolve(std::string_view relative) const;
    std::optional<std::filesystem::path> scenePath(std::string_view name) const;

    // A new, not yet started scene; its build index comes from the build order (-1 if absent).
    SceneLoadResult loadScene(std::string_view name);
    SceneLoadResult loadSceneByIndex(int index);
    // The params a scene gives `generator`, read without building the scene (see SceneFile).
    std::optional<nlohmann::json> sceneGeneratorParams(std::string_view name, std::string_view generator,
                                                       LoadErrors& errors);

  private:
    friend class SceneFile;

    enum class State { Loading, Ready, Failed };
    struct PrefabEntry {
        State state = State::Loading;
        SceneObject* root = nullptr;
    };
    struct DataEntry {
        State state = State::Loading;
        std::shared_ptr<DataAsset> asset;
    };

    // Called by SceneFile as soon as the thing exists, so references back to it bind while it loads.
    void notePrefabRoot(std::string_view name, SceneObject& root);
    void noteData(std::string_view name, std::shared_ptr<DataAsset> asset);

    EngineContext& context_;
    const ComponentRegistry& registry_;
    std::filesystem::path root_;
    Scene templates_;
    std::map<std::string, PrefabEntry, std::less<>> prefabs_;
    std::map<std::string, DataEntry, std::less<>> data_;
    std::vector<std::string> buildOrder_;
};

}  // namespace skid
