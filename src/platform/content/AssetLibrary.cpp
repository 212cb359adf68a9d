/*
 * Loads prefabs and data assets by name on first request and answers later requests from two
 * caches, and maps scene names to build numbers. A cache entry is made before its load starts and
 * filled in when the load ends; in between, the note methods can store the unfinished object in
 * it, so a request for the same name during the load gets that object instead of starting a second
 * load. The actual parsing is left to a SceneFile made for each call.
 */
#include "platform/content/AssetLibrary.hpp"

#include <nlohmann/json.hpp>

#include "platform/content/AssetPath.hpp"

namespace skid {
namespace {

// Breaks data-to-data references so assets that point at each other are freed with the library.
void dropDataRefs(const Fields& fields) {
    for (const FieldInfo& f : fields.list()) {
        if (auto* const* ref = std::get_if<DataRefBase*>(&f.slot)) {
            (*ref)->bindTo(nullptr);
        } else if (auto* const* records = std::get_if<RecordListBase*>(&f.slot)) {
            // Records can hold references of their own, or further record lists, so each one is
            // described and walked in the same way.
            for (std::size_t i = 0; i < (*records)->size(); ++i) {
                Fields inner;
                (*records)->describeAt(i, inner);
                dropDataRefs(inner);
            }
        }
    }
}

}  // namespace

AssetLibrary::AssetLibrary(EngineContext& context, const ComponentRegistry& registry,
                           std::filesystem::path root)
    : context_(context), registry_(registry), root_(std::move(root)), templates_(context, "Templates") {}

// Two assets that refer to each other would keep each other's shared count above zero after the
// cache is gone, so the references are cut first, while every asset is still alive.
AssetLibrary::~AssetLibrary() {
    for (auto& [name, entry] : data_) {
        if (entry.asset) {
            Fields fields;
            entry.asset->describe(fields);
            dropDataRefs(fields);
        }
    }
}

SceneObject* AssetLibrary::prefab(std::string_view name) {
    LoadErrors errors;
    return prefab(name, errors);
}

// A failed load is cached as well: later calls return nullptr at once and add nothing to errors,
// so only the first caller sees what went wrong.
SceneObject* AssetLibrary::prefab(std::string_view name, LoadErrors& errors) {
    if (auto it = prefabs_.find(name); it != prefabs_.end())
        return it->second.root;
    const std::string key(name);
    prefabs_[key] = PrefabEntry{};
    SceneObject* root = SceneFile(*this).loadPrefab(name, errors);
    // Looked up again by key, so no reference into the map has to stay valid across the load,
    // which may itself request other prefabs.
    PrefabEntry& entry = prefabs_[key];
    entry.state = root ? State::Ready : State::Failed;
    entry.root = root;
    return root;
}

// Fills only an entry that prefab() has already made; for another name it does nothing. The load's
// final result overwrites the noted root, with nullptr if it failed.
void AssetLibrary::notePrefabRoot(std::string_view name, SceneObject& root) {
    if (auto it = prefabs_.find(name); it != prefabs_.end())
        it->second.root = &root;
}

bool AssetLibrary::isPrefabLoading(std::string_view name) const {
    auto it = prefabs_.find(name);
    return it != prefabs_.end() && it->second.state == State::Loading;
}

std::shared_ptr<DataAsset> AssetLibrary::data(std::string_view name) {
    LoadErrors errors;
    return data(name, errors);
}

// Follows the same steps as prefab(), including the remembered failure, but hands out shared
// ownership, so an asset can outlive its cache entry.
std::shared_ptr<DataAsset> AssetLibrary::data(std::string_view name, LoadErrors& errors) {
    if (auto it = data_.find(name); it != data_.end())
        return it->second.asset;
    const std::string key(name);
    data_[key] = DataEntry{};
    std::shared_ptr<DataAsset> asset = SceneFile(*this).loadData(name, errors);
    DataEntry& entry = data_[key];
    entry.state = asset ? State::Ready : State::Failed;
    entry.asset = std::move(asset);
    return entry.asset;
}

void AssetLibrary::noteData(std::string_view name, std::shared_ptr<DataAsset> asset) {
    if (auto it = data_.find(name); it != data_.end())
        it->second.asset = std::move(asset);
}

LoadErrors AssetLibrary::loadBuildOrder() {
    LoadErrors errors;
    const std::string file = "build.json";
    // Cleared before reading, so a missing or malformed file leaves an empty order, not the
    // previous one. Single bad entries are reported while the rest of the list stays usable.
    buildOrder_.clear();
    std::optional<nlohmann::json> doc = SceneFile::readJson(root_ / file, file, errors);
    if (!doc)
        return errors;
    const nlohmann::json* scenes = doc->is_object() && doc->contains("scenes") ? &(*doc)["scenes"] : nullptr;
    if (!scenes || !scenes->is_array()) {
        errors.add({file, "", "scenes", "expected {\"scenes\": [scene names]}"});
        return errors;
    }
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& item = (*scenes)[i];
        const std::string field = "scenes[" + std::to_string(i) + "]";
        std::string name = item.is_string() ? item.get<std::string>() : std::string();
        if (!item.is_string()) {
            errors.add({file, "", field, "expected a scene name"});
        } else if (!scenePath(name)) {
            errors.add(
                {file, "", field, "scene name '" + name + "' is not a plain name inside the assets folder"});
            name.clear();
        }
        // Broken entries keep their slot, so the build numbers after them do not shift.
        buildOrder_.push_back(std::move(name));
    }
    return errors;
}

// Broken entries are stored as empty names, so an empty name must not match one of them. With
// scenes ["a", 5, "b"], "b" is number 2. A name listed twice gives its first number, an unlisted
// one -1.
int AssetLibrary::buildIndexOf(std::string_view scene) const {
    for (std::size_t i = 0; i < buildOrder_.size(); ++i) {
        if (!scene.empty() && buildOrder_[i] == scene)
            return static_cast<int>(i);
    }
    return -1;
}

std::string AssetLibrary::sceneNameAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= buildOrder_.size())
        return {};
    return buildOrder_[static_cast<std::size_t>(index)];
}

std::optional<std::filesystem::path> AssetLibrary::resolve(std::string_view relative) const {
    return AssetPath::resolve(root_, relative);
}

// Checks only the form of the name; the file may still not exist.
std::optional<std::filesystem::path> AssetLibrary::scenePath(std::string_view name) const {
    if (!AssetPath::nameProblem(name).empty())
        return std::nullopt;
    return root_ / "scenes" / (std::string(name) + ".json");
}

SceneLoadResult AssetLibrary::loadScene(std::string_view name) {
    return SceneFile(*this).loadScene(name, buildIndexOf(name));
}

SceneLoadResult AssetLibrary::loadSceneByIndex(int index) {
    const std::string name = sceneNameAt(index);
    // An index out of range and the slot of a broken entry both come back as an empty name, so
    // both end in this error.
    if (name.empty()) {
        SceneLoadResult result;
        result.errors.add(
            {"build.json", "", "scenes", "no scene with build number " + std::to_string(index)});
        return result;
    }
    // Passes on the requested index instead of searching by name, which would give the first
    // number for a scene listed twice.
    return SceneFile(*this).loadScene(name, index);
}

std::optional<nlohmann::json> AssetLibrary::sceneGeneratorParams(std::string_view name,
                                                                 std::string_view generator,
                                                                 LoadErrors& errors) {
    return SceneFile(*this).readGeneratorParams(name, generator, errors);
}

}  // namespace skid
