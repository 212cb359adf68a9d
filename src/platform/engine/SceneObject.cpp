/*
 * Keeps an object's place in the tree, its active state and its tag entry consistent with its
 * scene. Operations that change the tree or the active flag first bring the data up to date, then
 * tell the scene that the structure changed, and only then let it refresh liveness, which may run
 * hooks. Ownership sits in the parent's child list or the scene's root list, so moving an object
 * means taking its owning pointer out of one and putting it in another. An object without a scene
 * skips the notifications.
 */
#include "platform/engine/SceneObject.hpp"

#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"

namespace skid {

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
    if (scene_)
        scene_->tags_.add(*this);
}

SceneObject::~SceneObject() {
    // Children first, then own components, so references into the subtree clear bottom-up.
    children_.clear();
    components_.clear();
    if (scene_)
        scene_->tags_.remove(*this);
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_)
        return;
    // The index is given only the object, so it has to leave while the old tag is still in place.
    if (scene_)
        scene_->tags_.remove(*this);
    tag_ = std::move(tag);
    if (scene_)
        scene_->tags_.add(*this);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // The whole subtree's flags are settled before any hook runs. Under an inactive parent the
    // object stays inactive in the hierarchy, whatever its own flag says.
    updateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (scene_) {
        scene_->structureChanged();
        scene_->refreshLiveness(*this);
    }
}

void SceneObject::updateHierarchyActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_)
        c->updateHierarchyActive(activeInHierarchy_);
}

// Looks at direct children only, inactive ones included, and returns the first match.
SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name)
            return c.get();
    }
    return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        if (p == &other)
            return true;
    }
    return false;
}

// Hands ownership to the caller, so dropping the result destroys the subtree. Returns null for an
// object with neither parent nor scene, as nothing here owns it.
std::unique_ptr<SceneObject> SceneObject::detach() {
    if (!parent_)
        return scene_ ? scene_->detachRoot(*this) : nullptr;
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<SceneObject> self = std::move(*it);
            siblings.erase(it);
            parent_ = nullptr;
            return self;
        }
    }
    return nullptr;
}

bool SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_)
        return true;
    if (parent == this || (parent && parent->isDescendantOf(*this))) {
        Log::error("Cannot make '" + name_ + "' a child of its own descendant '" + parent->name_ + "'");
        return false;
    }
    if (parent && parent->scene_ != scene_) {
        Log::error("Cannot parent '" + name_ + "' to an object of another scene");
        return false;
    }
    // Read before the move, because world values depend on the current parent.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    std::unique_ptr<SceneObject> self = detach();
    if (!self)
        return false;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        scene_->adoptRoot(std::move(self));
    }
    if (keepWorldPlacement) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. A parent scale of 0
        // cannot be divided out, so the world value is kept.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    updateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (scene_) {
        scene_->structureChanged();
        scene_->refreshLiveness(*this);
    }
    return true;
}

Component& SceneObject::attachComponent(std::unique_ptr<Component> component) {
    // Set first, because updateLive reads the owner. In a running scene the create and enable
    // hooks may run before this call returns.
    component->object_ = this;
    components_.push_back(std::move(component));
    Component& c = *components_.back();
    if (scene_) {
        scene_->structureChanged();
        scene_->updateLive(c);
    }
    return c;
}

}  // namespace skid
