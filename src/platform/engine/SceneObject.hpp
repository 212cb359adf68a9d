#pragma once
// An object of a scene: name, tag, layer, own active flag, transform, ordered children and the
// components it owns. Objects outside any running scene (templates) run no hooks.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Transform.hpp"

namespace skid {

class Scene;

class SceneObject final : public Trackable {
  public:
    static constexpr std::string_view kDefaultTag = "Untagged";

    SceneObject(Scene* scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs onEnabled/onDisabled (and a first onCreate) of the components that change state.
    void setActive(bool active);
    // True from the destroy request until the end of the frame, when the object goes.
    bool isBeingDestroyed() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t i) const { return *children_[i]; }
    SceneObject* findChild(std::string_view name) const;
    // Moves this object under `parent` (nullptr: the scene root), keeping its world placement unless
    // told otherwise. Refuses, with a log line, a parent inside this object's own subtree.
    bool setParent(SceneObject* parent, bool keepWorldPlacement = true);
    bool isDescendantOf(const SceneObject& other) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attachComponent(std::move(c));
        return ref;
    }
    Component& attachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    // This object first, then its descendants depth-first; inactive objects are skipped unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = getComponent<T>())
            return t;
        for (const auto& ch : children_) {
            if (T* t = ch->getComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectComponents<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class ObjectCloner;
    friend class TagIndex;

    template <class T>
    void collectComponents(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        for (const auto& ch : children_)
            ch->collectComponents<T>(out, includeInactive);
    }
    void updateHierarchyActive(bool parentActive);
    std::unique_ptr<SceneObject> detach();

    Scene* scene_;
    std::string name_;
    std::string tag_{kDefaultTag};
    std::size_t tagSlot_ = 0;  // where the scene's tag index keeps this object
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
bool Ref<T>::bindTo(SceneObject* obj) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        rebind(obj);
        return obj != nullptr;
    } else {
        T* c = obj ? obj->getComponent<T>() : nullptr;
        rebind(c);
        return c != nullptr;
    }
}

}  // namespace skid
