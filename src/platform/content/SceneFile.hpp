#pragma once
// Reads scene, prefab and data-asset files (JSON under the assets folder) in two passes: first every
// object and component with its plain values, then every reference, so references may point forward.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/LoadErrors.hpp"
#include "platform/engine/Scene.hpp"

namespace skid {

class AssetLibrary;

struct SceneLoadResult {
    std::unique_ptr<Scene> scene;  // not started; null only when the file could not be read at all
    LoadErrors errors;
};

class SceneFile {
  public:
    explicit SceneFile(AssetLibrary& library) : library_(library) {}

    // scenes/<name>.json as a new scene with the library's engine context.
    SceneLoadResult loadScene(std::string_view name, int buildIndex);
    // The params of scenes/<name>.json's generator section when it names `generator`, read without
    // building the scene, for what needs only the generator's input. Nullopt when the file is unusable
    // (the reasons go to `errors`, as a load would report them) or has no such section.
    std::optional<nlohmann::json> readGeneratorParams(std::string_view name, std::string_view generator,
                                                      LoadErrors& errors);
    // prefabs/<name>.json into the library's template scene; the template root, or nullptr.
    SceneObject* loadPrefab(std::string_view name, LoadErrors& errors);
    // data/<name>.json; nullptr when the file or its type is unusable.
    std::shared_ptr<DataAsset> loadData(std::string_view name, LoadErrors& errors);

    // Levels of arrays and objects a file may nest; a scene's object tree, two levels per generation of
    // children, stays well inside it.
    static constexpr int kMaxNesting = 256;

    // The parsed file, or nullopt with one error naming `file` (as shown in messages): unreadable, not
    // JSON, a number beyond a double's range, or nested deeper than kMaxNesting.
    static std::optional<nlohmann::json> readJson(const std::filesystem::path& path, const std::string& file,
                                                  LoadErrors& errors);

  private:
    // scenes/<name>.json's document when it can be a scene; otherwise nullopt, with the reason.
    std::optional<nlohmann::json> readSceneDocument(std::string_view name, const std::string& file,
                                                    LoadErrors& errors);
    // The generator section's name and params (nullptr params: none given), or false with the errors.
    static bool readGeneratorSection(const nlohmann::json& desc, std::string& name,
                                     const nlohmann::json*& params, LoadErrors& errors,
                                     const std::string& file);
    void runGenerator(Scene& scene, const nlohmann::json& desc, LoadErrors& errors, const std::string& file);

    AssetLibrary& library_;
};

}  // namespace skid
