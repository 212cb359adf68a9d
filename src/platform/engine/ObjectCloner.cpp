/*
 * Clones an object tree in two passes. The first builds the objects and empty components and
 * records in map_ which copy stands for which original; the second copies component fields, using
 * that table to turn references within the tree towards the copies. Activity and liveness are
 * settled last, once the copy is complete.
 */
#include "platform/engine/ObjectCloner.hpp"

#include <variant>

#include "platform/engine/Scene.hpp"
#include "platform/math/Curve.hpp"

namespace skid {
namespace {

using RemapTable = std::unordered_map<const Trackable*, Trackable*>;

// Declared early because record lists and field lists call each other, to whatever depth records
// nest.
void copyFieldList(const Fields& from, const Fields& to, const RemapTable& map);

void copyRef(const RefBase& from, RefBase& to, const RemapTable& map) {
    Trackable* t = from.raw();
    // If a component refers to a child of the cloned tree, its copy refers to the copied child. A
    // target outside the tree is not in the table and stays shared, and null stays null.
    auto it = map.find(t);
    to.rebind(it != map.end() ? it->second : t);
}

template <class T>
void copyValue(const T& from, T& to, const RemapTable&) {
    to = from;
}
void copyValue(const RefBase& from, RefBase& to, const RemapTable& map) {
    copyRef(from, to, map);
}
void copyValue(RefListBase& from, RefListBase& to, const RemapTable& map) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        copyRef(from.at(i), to.at(i), map);
}
void copyValue(RecordListBase& from, RecordListBase& to, const RemapTable& map) {
    // Resized before describing, since the field lists point into the records.
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        Fields f, t;
        from.describeAt(i, f);
        to.describeAt(i, t);
        copyFieldList(f, t, map);
    }
}
// The asset is shared with the original, not duplicated.
void copyValue(const DataRefBase& from, DataRefBase& to, const RemapTable&) {
    to.bindTo(from.asset());
}

void copyFieldList(const Fields& from, const Fields& to, const RemapTable& map) {
    const auto& a = from.list();
    const auto& b = to.list();
    // Fields pair up by position, not by name, which relies on both sides describing themselves in
    // the same order.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i].slot.index() != b[i].slot.index())
            continue;
        std::visit(
            [&](auto* src) {
                // The index check above guarantees this alternative; otherwise std::get would
                // throw.
                auto* dst = std::get<std::remove_cvref_t<decltype(src)>>(b[i].slot);
                copyValue(*src, *dst, map);
            },
            a[i].slot);
    }
}

}  // namespace

void ObjectCloner::copyFields(Component& from, Component& to, const RemapTable& map) {
    Fields a, b;
    from.describe(a);
    to.describe(b);
    copyFieldList(a, b, map);
}

SceneObject* ObjectCloner::copyTree(const SceneObject& original, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(&target_, original.name());
    SceneObject* copy = obj.get();
    copy->setTag(original.tag_);
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.setLocalPosition(original.transform_.localPosition());
    copy->transform_.setLocalRotation(original.transform_.localRotation());
    copy->transform_.setLocalScale(original.transform_.localScale());
    map_[&original] = copy;
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        target_.roots_.push_back(std::move(obj));
    }
    for (const auto& c : original.components_) {
        std::unique_ptr<Component> fresh = c->makeEmpty();
        fresh->object_ = copy;
        // Set directly, because setEnabled would call the scene for a component whose fields are
        // still unset.
        fresh->enabled_ = c->enabled_;
        map_[c.get()] = fresh.get();
        copy->components_.push_back(std::move(fresh));
    }
    for (const auto& ch : original.children_)
        copyTree(*ch, copy);
    return copy;
}

SceneObject& ObjectCloner::clone(const SceneObject& original, SceneObject* parent, const Vec3* position,
                                 const Quat* rotation) {
    SceneObject* root = copyTree(original, parent);
    root->name_ += "(Clone)";
    // Runs only after the whole tree exists, so a reference to a later sibling already has its
    // copy. The table holds objects too; the cast skips them.
    for (auto& [from, to] : map_) {
        auto* src = dynamic_cast<const Component*>(from);
        if (src)
            copyFields(const_cast<Component&>(*src), static_cast<Component&>(*to), map_);
    }
    if (position)
        root->transform_.setPosition(*position);
    if (rotation)
        root->transform_.setRotation(*rotation);
    // Liveness depends on the active flags, so these come first. A root without a parent counts as
    // under an active one.
    root->updateHierarchyActive(parent ? parent->activeInHierarchy_ : true);
    target_.structureChanged();
    target_.refreshLiveness(*root);
    return *root;
}

}  // namespace skid
