/*
 * Binds the references noted during the first pass, once the objects they may name exist. bind()
 * sends each entry down the data or the object route; the object route picks prefab or local
 * lookup by prefix, and both end in a walk down child names. The lookups return nullptr with a
 * reason in `why`, which the bind step turns into a LoadError, so one bad reference does not stop
 * the rest.
 */
#include "platform/content/RefBinder.hpp"

#include <string_view>

#include "platform/content/AssetLibrary.hpp"
#include "platform/content/AssetPath.hpp"
#include "platform/content/LoadErrors.hpp"

namespace skid {
namespace {

constexpr std::string_view kPrefab = "prefab:";
constexpr std::string_view kData = "data:";

// Splits "A/B/C" into its non-empty steps.
std::vector<std::string_view> steps(std::string_view path) {
    // The views point into `path`, so its text must outlive the result. "/A//B" gives A and B; "/"
    // gives no steps.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            out.push_back(path.substr(start, end - start));
        // After the last step `end` is path.size(), so this passes the end and stops the loop.
        start = end + 1;
    }
    return out;
}

// Walks `names` down from `from`; nullptr with the missing step in `why`.
SceneObject* walk(SceneObject* from, const std::vector<std::string_view>& names, std::size_t first,
                  std::string& why) {
    std::string at = from->name();
    // `first` skips steps the caller has matched already: resolveLocal() passes 1 after finding
    // the root.
    for (std::size_t i = first; i < names.size(); ++i) {
        SceneObject* next = from->findChild(names[i]);
        if (!next) {
            why = "'" + at + "' has no child '" + std::string(names[i]) + "'";
            return nullptr;
        }
        from = next;
        at = from->name();
    }
    return from;
}

}  // namespace

SceneObject* RefBinder::findBelow(SceneObject& from, std::string_view path, std::string& why) {
    return walk(&from, steps(path), 0, why);
}

void RefBinder::fail(const PendingRef& ref, std::string message) {
    errors_.add(LoadError{file_, ref.object, ref.field, std::move(message)});
}

void RefBinder::bind(const std::vector<PendingRef>& refs) {
    for (const PendingRef& ref : refs) {
        // Without a data handle, bindObject() dereferences `ref.ref`, so each entry must carry one
        // of the two.
        if (ref.data)
            bindData(ref);
        else
            bindObject(ref);
    }
}

void RefBinder::bindObject(const PendingRef& ref) {
    // Caught here because resolve() would answer with a list of prefixes that includes 'data:',
    // which explains nothing.
    if (ref.path.starts_with(kData)) {
        fail(ref, "'" + ref.path + "' is a data asset; this field refers to an object or component");
        return;
    }
    std::string why;
    SceneObject* target = resolve(ref.path, why);
    if (!target) {
        fail(ref, "no target for '" + ref.path + "': " + why);
        return;
    }
    if (!ref.ref->bindTo(target))
        fail(ref, "'" + ref.path + "' has no component of the type this field refers to");
}

void RefBinder::bindData(const PendingRef& ref) {
    if (!ref.path.starts_with(kData)) {
        fail(ref, "expected a data asset reference \"data:Name\", got '" + ref.path + "'");
        return;
    }
    const std::string name = ref.path.substr(kData.size());
    if (std::string why = AssetPath::nameProblem(name); !why.empty()) {
        fail(ref, "data asset name '" + name + "' refused: " + why);
        return;
    }
    std::shared_ptr<DataAsset> asset = library_.data(name, errors_);
    if (!asset) {
        fail(ref, "no usable data asset '" + name + "'");
        return;
    }
    if (!ref.data->bindTo(asset))
        fail(ref, "data asset '" + name + "' is a " + std::string(asset->typeName()) +
                      ", not the type this field refers to");
}

SceneObject* RefBinder::resolve(const std::string& path, std::string& why) {
    if (path.starts_with(kPrefab))
        return resolvePrefab(path.substr(kPrefab.size()), why);
    if (path.starts_with("/"))
        return resolveLocal(path, why);
    why = "a reference starts with '/', 'prefab:' or 'data:'";
    return nullptr;
}

SceneObject* RefBinder::resolveLocal(const std::string& path, std::string& why) {
    if (prefabRoot_)
        return findBelow(*prefabRoot_, path, why);
    const std::vector<std::string_view> names = steps(path);
    // Tested before scene_ is used below; with neither scene nor prefab root the binder serves a
    // data asset.
    if (!scene_) {
        why = "a data asset can only refer to prefabs and other data assets";
        return nullptr;
    }
    if (names.empty()) {
        why = "'/' is the scene itself, not an object";
        return nullptr;
    }
    // Roots have no parent object to walk from, so the first step is matched here. The first root
    // of that name is taken, even if only a later namesake has the rest of the path.
    for (std::size_t i = 0; i < scene_->rootCount(); ++i) {
        SceneObject& root = scene_->root(i);
        if (root.name() == names[0])
            return walk(&root, names, 1, why);
    }
    why = "the scene has no object '" + std::string(names[0]) + "' at its root";
    return nullptr;
}

SceneObject* RefBinder::resolvePrefab(const std::string& target, std::string& why) {
    const std::size_t slash = target.find('/');
    // For "Tree/A/B" this is "Tree" and the walk below gets "/A/B". Without a slash, substr(0,
    // npos) takes the whole text.
    const std::string name = target.substr(0, slash);
    if (std::string problem = AssetPath::nameProblem(name); !problem.empty()) {
        why = "prefab name '" + name + "' refused: " + problem;
        return nullptr;
    }
    SceneObject* templ = library_.prefab(name, errors_);
    if (!templ) {
        why = "no usable prefab '" + name + "'";
        return nullptr;
    }
    if (slash == std::string::npos)
        return templ;
    return findBelow(*templ, std::string_view(target).substr(slash), why);
}

}  // namespace skid
