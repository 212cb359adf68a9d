/*
 * Turns JSON files into scenes, prefab templates and data assets. Each load checks the name,
 * parses and checks the document, builds from it while collecting PendingRefs, and hands those to
 * RefBinder last, when everything in the file exists. Problems go to LoadErrors and the load
 * carries on where it can, so a result may be partial. CurrentFile keeps the file shown by the
 * errors right across nested loads.
 */
#include "platform/content/SceneFile.hpp"

#include <exception>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/content/AssetLibrary.hpp"
#include "platform/content/AssetPath.hpp"
#include "platform/content/FieldReader.hpp"
#include "platform/content/ObjectBuilder.hpp"
#include "platform/content/RefBinder.hpp"
#include "platform/content/ValueParser.hpp"

namespace skid {
namespace {

using nlohmann::json;

// Restores the errors' current file when a nested load (a prefab met on the way) returns.
class CurrentFile {
  public:
    // previous_ is copied before the body sets the new name; the destructor puts it back on every
    // way out, exceptions included.
    CurrentFile(LoadErrors& errors, std::string file) : errors_(errors), previous_(errors.currentFile()) {
        errors_.setCurrentFile(std::move(file));
    }
    ~CurrentFile() { errors_.setCurrentFile(previous_); }

  private:
    LoadErrors& errors_;
    std::string previous_;
};

}  // namespace

std::optional<json> SceneFile::readJson(const std::filesystem::path& path, const std::string& file,
                                        LoadErrors& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.add({file, "", "", "cannot open " + path.string()});
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file puts nothing in `text`, and the parse below then reports it as invalid JSON.
    text << in.rdbuf();
    // Loading walks objects and values recursively; a bound on the nesting keeps that off the stack's
    // end. The parser itself does not recurse, and anything deeper is dropped as soon as it is read.
    bool tooDeep = false;
    // Once tooDeep is set it stays set, so each later value is dropped too while the parser runs
    // on to the end of the text. A syntax error further on still throws and is then the one error
    // reported.
    auto depthLimit = [&tooDeep](int depth, json::parse_event_t, json&) {
        tooDeep = tooDeep || depth > kMaxNesting;
        return !tooDeep;
    };
    try {
        json doc = json::parse(text.str(), depthLimit);
        // Dropping values is no parse error, so only the flag tells a cut document from a whole
        // one.
        if (!tooDeep)
            return doc;
        errors.add({file, "", "", "nested deeper than " + std::to_string(kMaxNesting) + " levels"});
    } catch (const json::exception& e) {
        // Syntax errors, and numbers beyond a double's range ("1e999"), which the parser refuses too.
        errors.add({file, "", "", std::string("not valid JSON: ") + e.what()});
    }
    return std::nullopt;
}

std::optional<json> SceneFile::readSceneDocument(std::string_view name, const std::string& file,
                                                 LoadErrors& errors) {
    // Must come before scenePath(), whose result is dereferenced without a test.
    if (std::string why = AssetPath::nameProblem(name); !why.empty()) {
        errors.add({file, "", "", "scene name '" + std::string(name) + "' refused: " + why});
        return std::nullopt;
    }
    std::optional<json> doc = readJson(*library_.scenePath(name), file, errors);
    if (!doc)
        return std::nullopt;
    if (!doc->is_object()) {
        errors.add({file, "", "", "expected {\"objects\": [...]}, got " + ValueParser::describe(*doc)});
        return std::nullopt;
    }
    for (const auto& [key, value] : doc->items()) {
        if (key != "objects" && key != "generator")
            errors.add({file, "", key, "unknown key (a scene has objects and generator)"});
    }
    return doc;
}

SceneLoadResult SceneFile::loadScene(std::string_view name, int buildIndex) {
    SceneLoadResult result;
    LoadErrors& errors = result.errors;
    const std::string file = "scenes/" + std::string(name) + ".json";
    CurrentFile current(errors, file);
    std::optional<json> doc = readSceneDocument(name, file, errors);
    if (!doc)
        return result;
    result.scene = std::make_unique<Scene>(library_.context(), std::string(name), buildIndex);
    Scene& scene = *result.scene;
    try {
        std::vector<PendingRef> pending;
        ObjectBuilder builder(library_, scene, errors, file, pending);
        // A scene without "objects" is allowed, and a wrong type here does not keep the generator
        // from running.
        if (auto it = doc->find("objects"); it != doc->end()) {
            if (!it->is_array()) {
                errors.add(
                    {file, "", "objects", "expected a list of objects, got " + ValueParser::describe(*it)});
            } else {
                for (const json& desc : *it)
                    builder.build(desc, nullptr, "");
            }
        }
        if (auto it = doc->find("generator"); it != doc->end())
            runGenerator(scene, *it, errors, file);
        // Runs after the generator so that references in "objects" can name root objects the
        // generator added. An exception before this line leaves the noted references unbound.
        RefBinder(library_, errors, file, &scene, nullptr).bind(pending);
    } catch (const std::exception& e) {
        // Only a fault in a registered describe() or generator gets here; keep what was built.
        errors.add({file, "", "", std::string("loading stopped: ") + e.what()});
    }
    return result;
}

std::optional<json> SceneFile::readGeneratorParams(std::string_view name, std::string_view generator,
                                                   LoadErrors& errors) {
    const std::string file = "scenes/" + std::string(name) + ".json";
    CurrentFile current(errors, file);
    std::optional<json> doc = readSceneDocument(name, file, errors);
    if (!doc)
        return std::nullopt;
    auto it = doc->find("generator");
    std::string called;
    const json* params = nullptr;
    // The end test must come first, as *it needs an entry. A section naming another generator
    // gives nullopt with no error: it is valid, just not the one asked for.
    if (it == doc->end() || !readGeneratorSection(*it, called, params, errors, file) || called != generator)
        return std::nullopt;
    // `params` points into `doc`, which ends with this call, so the value is copied. A section
    // without params gives {}, which keeps it apart from nullopt.
    return params ? *params : json::object();
}

bool SceneFile::readGeneratorSection(const json& desc, std::string& name, const json*& params,
                                     LoadErrors& errors, const std::string& file) {
    const json* named = desc.is_object() && desc.contains("name") ? &desc["name"] : nullptr;
    if (!named || !named->is_string()) {
        errors.add({file, "", "generator", "expected {\"name\": ..., \"params\": {...}}"});
        return false;
    }
    // A stray key such as "seed" is reported as "generator.seed", and the section is still used.
    for (const auto& [key, value] : desc.items()) {
        if (key != "name" && key != "params")
            errors.add({file, "", "generator." + key, "unknown key (a generator has name and params)"});
    }
    name = named->get<std::string>();
    params = desc.contains("params") ? &desc["params"] : nullptr;
    return true;
}

void SceneFile::runGenerator(Scene& scene, const json& desc, LoadErrors& errors, const std::string& file) {
    std::string name;
    const json* params = nullptr;
    if (!readGeneratorSection(desc, name, params, errors, file))
        return;
    const ComponentRegistry::Generator* generator = library_.registry().findGenerator(name);
    if (!generator) {
        errors.add({file, "", "generator.name", "unknown generator '" + name + "'"});
        return;
    }
    // Static, so the call below can pass a reference in both cases and no params are copied.
    static const json kNoParams = json::object();
    // Caught here rather than in loadScene(), so references are still bound after a generator
    // throws.
    try {
        (*generator)(scene, params ? *params : kNoParams, errors);
    } catch (const std::exception& e) {
        errors.add({file, "", "generator.params", std::string("generator failed: ") + e.what()});
    }
}

SceneObject* SceneFile::loadPrefab(std::string_view name, LoadErrors& errors) {
    // Serves as the label in messages and, once the name has passed the check below, as the path
    // under the library's root.
    const std::string file = "prefabs/" + std::string(name) + ".json";
    CurrentFile current(errors, file);
    if (std::string why = AssetPath::nameProblem(name); !why.empty()) {
        errors.add({file, "", "", "prefab name '" + std::string(name) + "' refused: " + why});
        return nullptr;
    }
    std::optional<json> doc = readJson(library_.root() / file, file, errors);
    if (!doc)
        return nullptr;
    // Declared outside the try block: if binding throws, the finished root is still returned; if
    // building throws, it stays nullptr.
    SceneObject* root = nullptr;
    try {
        std::vector<PendingRef> pending;
        ObjectBuilder builder(library_, library_.templates(), errors, file, pending);
        // The callback gives the library the root before its children are built, so it already
        // knows the prefab if one of them refers to it.
        root = builder.buildPrefabRoot(*doc, std::string(name),
                                       [&](SceneObject& r) { library_.notePrefabRoot(name, r); });
        if (root)
            RefBinder(library_, errors, file, nullptr, root).bind(pending);
    } catch (const std::exception& e) {
        errors.add({file, "", "", std::string("loading stopped: ") + e.what()});
    }
    return root;
}

std::shared_ptr<DataAsset> SceneFile::loadData(std::string_view name, LoadErrors& errors) {
    const std::string file = "data/" + std::string(name) + ".json";
    CurrentFile current(errors, file);
    const std::string object(name);
    if (std::string why = AssetPath::nameProblem(name); !why.empty()) {
        errors.add({file, "", "", "data asset name '" + object + "' refused: " + why});
        return nullptr;
    }
    std::optional<json> doc = readJson(library_.root() / file, file, errors);
    if (!doc)
        return nullptr;
    const json* type = doc->is_object() && doc->contains("type") ? &(*doc)["type"] : nullptr;
    if (!type || !type->is_string()) {
        errors.add({file, object, "type", "expected {\"type\": ..., \"fields\": {...}}"});
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset = library_.registry().createAsset(type->get<std::string>());
    if (!asset) {
        errors.add({file, object, "type", "unknown data asset type '" + type->get<std::string>() + "'"});
        return nullptr;
    }
    asset->assetName = object;
    // Handed over before fields are read and references bound. Two assets that refer to each other
    // would otherwise each be asked for while the library knew neither.
    library_.noteData(name, asset);
    try {
        std::vector<PendingRef> pending;
        FieldReader reader(errors, file, pending);
        Fields fields;
        asset->describe(fields);
        for (const auto& [key, value] : doc->items()) {
            if (key == "fields")
                reader.readAll(fields, value, object, "");
            else if (key != "type")
                errors.add({file, object, key, "unknown key (a data asset has type and fields)"});
        }
        // With no scene and no prefab root, a path such as "/A" is refused in resolveLocal(),
        // while "prefab:" and "data:" references still resolve.
        RefBinder(library_, errors, file, nullptr, nullptr).bind(pending);
    } catch (const std::exception& e) {
        errors.add({file, object, "", std::string("loading stopped: ") + e.what()});
    }
    // Returned even after field errors or an exception, holding whatever was read by then.
    return asset;
}

}  // namespace skid
