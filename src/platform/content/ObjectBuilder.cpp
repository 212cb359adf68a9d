#include "platform/content/ObjectBuilder.hpp"

#include <nlohmann/json.hpp>

#include "platform/content/AssetLibrary.hpp"
#include "platform/content/AssetPath.hpp"
#include "platform/content/LoadErrors.hpp"
#include "platform/content/RefBinder.hpp"
#include "platform/content/ValueParser.hpp"

namespace skid {
namespace {

using nlohmann::json;

std::string childPath(const std::string& parentPath, const std::string& name) {
    return (parentPath == "/" ? std::string() : parentPath) + "/" + name;
}

Component* findComponent(SceneObject& obj, std::string_view type) {
    for (const auto& c : obj.components()) {
        if (c->typeName() == type)
            return c.get();
    }
    return nullptr;
}

}  // namespace

ObjectBuilder::ObjectBuilder(AssetLibrary& library, Scene& scene, LoadErrors& errors, std::string file,
                             std::vector<PendingRef>& pending)
    : library_(library), scene_(scene), errors_(errors), file_(file), reader_(errors, file, pending) {}

void ObjectBuilder::fail(const std::string& object, const std::string& field, std::string message) {
    errors_.add(LoadError{file_, object, field, std::move(message)});
}

SceneObject* ObjectBuilder::build(const json& desc, SceneObject* parent, const std::string& parentPath) {
    if (!desc.is_object()) {
        fail(childPath(parentPath, "?"), "",
             "expected an object description, got " + ValueParser::describe(desc));
        return nullptr;
    }
    const bool instance = desc.contains("prefab");
    std::string name = instance && desc["prefab"].is_string() ? desc["prefab"].get<std::string>() : "Object";
    if (auto it = desc.find("name"); it != desc.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            fail(childPath(parentPath, name), "name", "expected a string, got " + ValueParser::describe(*it));
    }
    const std::string path = childPath(parentPath, name);
    if (instance)
        return buildInstance(desc, parent, path, &name, {});
    return buildPlain(desc, parent, path, name, {});
}

SceneObject* ObjectBuilder::buildPrefabRoot(const json& desc, const std::string& name,
                                            const std::function<void(SceneObject&)>& created) {
    if (!desc.is_object()) {
        fail("/", "", "expected an object description, got " + ValueParser::describe(desc));
        return nullptr;
    }
    if (auto it = desc.find("name"); it != desc.end() && !(it->is_string() && *it == name))
        fail("/", "name", "the root of a prefab is named after its file: '" + name + "'");
    if (desc.contains("prefab"))
        return buildInstance(desc, nullptr, "/", &name, created);
    return buildPlain(desc, nullptr, "/", name, created);
}

SceneObject* ObjectBuilder::buildPlain(const json& desc, SceneObject* parent, const std::string& path,
                                       const std::string& name,
                                       const std::function<void(SceneObject&)>& created) {
    SceneObject& obj = scene_.createObject(name, parent);
    if (created)
        created(obj);
    for (const auto& [key, value] : desc.items()) {
        if (key == "name" || key == "components" || key == "children")
            continue;
        if (!applyCommon(obj, key, value, path))
            fail(path, key, "unknown key");
    }
    if (auto it = desc.find("components"); it != desc.end())
        addComponents(obj, *it, path);
    if (auto it = desc.find("children"); it != desc.end()) {
        if (!it->is_array()) {
            fail(path, "children", "expected a list of objects, got " + ValueParser::describe(*it));
        } else {
            for (const json& child : *it)
                build(child, &obj, path);
        }
    }
    return &obj;
}

SceneObject* ObjectBuilder::buildInstance(const json& desc, SceneObject* parent, const std::string& path,
                                          const std::string* name,
                                          const std::function<void(SceneObject&)>& created) {
    const json& prefab = desc["prefab"];
    if (!prefab.is_string()) {
        fail(path, "prefab", "expected a prefab name, got " + ValueParser::describe(prefab));
        return nullptr;
    }
    const std::string prefabName = prefab.get<std::string>();
    if (std::string why = AssetPath::nameProblem(prefabName); !why.empty()) {
        fail(path, "prefab", "prefab name '" + prefabName + "' refused: " + why);
        return nullptr;
    }
    if (library_.isPrefabLoading(prefabName)) {
        fail(path, "prefab", "prefab '" + prefabName + "' would contain itself");
        return nullptr;
    }
    SceneObject* templ = library_.prefab(prefabName, errors_);
    if (!templ) {
        fail(path, "prefab", "no usable prefab '" + prefabName + "'");
        return nullptr;
    }
    SceneObject& obj = scene_.instantiate(*templ, parent);
    obj.setName(name ? *name : prefabName);
    if (created)
        created(obj);
    for (const auto& [key, value] : desc.items()) {
        if (key == "prefab" || key == "name" || key == "components" || key == "children")
            continue;
        if (!applyCommon(obj, key, value, path))
            fail(path, key, "unknown key");
    }
    if (auto it = desc.find("components"); it != desc.end())
        overrideComponents(obj, *it, path);
    if (auto it = desc.find("children"); it != desc.end())
        overrideChildren(obj, *it, path);
    return &obj;
}

bool ObjectBuilder::applyCommon(SceneObject& obj, const std::string& key, const json& value,
                                const std::string& path) {
    std::string why;
    if (key == "name") {
        std::string name;
        if (ValueParser::parse(value, name, why))
            obj.setName(std::move(name));
    } else if (key == "tag") {
        std::string tag;
        if (ValueParser::parse(value, tag, why))
            obj.setTag(std::move(tag));
    } else if (key == "layer") {
        int layer = 0;
        if (ValueParser::parse(value, layer, why)) {
            if (layer < 0 || layer > 31)
                why = "layers are numbered 0 to 31";
            else
                obj.setLayer(layer);
        }
    } else if (key == "active") {
        bool active = true;
        if (ValueParser::parse(value, active, why))
            obj.setActive(active);
    } else if (key == "position") {
        Vec3 p;
        if (ValueParser::parse(value, p, why))
            obj.transform().setLocalPosition(p);
    } else if (key == "rotation") {
        Quat q;
        if (ValueParser::parse(value, q, why))
            obj.transform().setLocalRotation(q);
    } else if (key == "scale") {
        Vec3 s;
        if (ValueParser::parse(value, s, why))
            obj.transform().setLocalScale(s);
    } else {
        return false;
    }
    if (!why.empty())
        fail(path, key, why);
    return true;
}

void ObjectBuilder::addComponents(SceneObject& obj, const json& list, const std::string& path) {
    if (!list.is_array()) {
        fail(path, "components", "expected a list of components, got " + ValueParser::describe(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string slot = "components[" + std::to_string(i) + "]";
        const json* type = entry.is_object() && entry.contains("type") ? &entry["type"] : nullptr;
        if (!type || !type->is_string()) {
            fail(path, slot, "expected {\"type\": ..., \"fields\": {...}}");
            continue;
        }
        const std::string typeName = type->get<std::string>();
        std::unique_ptr<Component> component = library_.registry().create(typeName);
        if (!component) {
            fail(path, slot, "unknown component type '" + typeName + "'");
            continue;
        }
        Component& c = obj.attachComponent(std::move(component));
        readComponent(c, entry, path, typeName, true);
    }
}

void ObjectBuilder::overrideComponents(SceneObject& obj, const json& overrides, const std::string& path) {
    if (!overrides.is_object()) {
        fail(path, "components",
             "a prefab instance overrides components by type: expected an object, got " +
                 ValueParser::describe(overrides));
        return;
    }
    for (const auto& [type, entry] : overrides.items()) {
        Component* c = findComponent(obj, type);
        if (!c) {
            fail(path, type, "this object has no '" + type + "' component to override");
            continue;
        }
        readComponent(*c, entry, path, type, false);
    }
}

void ObjectBuilder::overrideChildren(SceneObject& root, const json& overrides, const std::string& path) {
    if (!overrides.is_object()) {
        fail(path, "children",
             "a prefab instance overrides children by path: expected an object, got " +
                 ValueParser::describe(overrides));
        return;
    }
    for (const auto& [relative, desc] : overrides.items()) {
        std::string why;
        SceneObject* child = RefBinder::findBelow(root, relative, why);
        if (!child || child == &root) {
            fail(path, "children." + relative, "the prefab has no child at '" + relative + "'");
            continue;
        }
        applyOverride(*child, desc, childPath(path, relative));
    }
}

void ObjectBuilder::applyOverride(SceneObject& obj, const json& desc, const std::string& path) {
    if (!desc.is_object()) {
        fail(path, "", "expected an object of overrides, got " + ValueParser::describe(desc));
        return;
    }
    for (const auto& [key, value] : desc.items()) {
        if (key == "components")
            overrideComponents(obj, value, path);
        else if (!applyCommon(obj, key, value, path))
            fail(path, key, "unknown key");
    }
}

void ObjectBuilder::readComponent(Component& c, const json& entry, const std::string& path,
                                  const std::string& label, bool skipType) {
    if (!entry.is_object()) {
        fail(path, label,
             "expected {\"enabled\": ..., \"fields\": {...}}, got " + ValueParser::describe(entry));
        return;
    }
    for (const auto& [key, value] : entry.items()) {
        if (key == "type" && skipType)
            continue;
        if (key == "enabled") {
            std::string why;
            bool enabled = true;
            if (ValueParser::parse(value, enabled, why))
                c.setEnabled(enabled);
            else
                fail(path, label + ".enabled", why);
        } else if (key == "fields") {
            Fields fields;
            c.describe(fields);
            reader_.readAll(fields, value, path, label + ".");
        } else {
            fail(path, label + "." + key, "unknown key (a component has type, enabled and fields)");
        }
    }
}

}  // namespace skid
