/*
 * Runs the life of one scene. Every change to whether a component may run ends in setLive, which
 * fires the create, enable and disable hooks and queues a first start. The step and frame
 * functions flush that queue, then dispatch hooks from cached lists that are rebuilt once a
 * structure change has marked them dirty. Destroy requests only mark objects and queue them; the
 * memory is released at the end of a frame, so raw pointers gathered during a pass stay usable.
 * Tag lookups start from an index and are sorted back into scene order.
 */
#include "platform/engine/Scene.hpp"

#include <algorithm>

#include "platform/engine/Log.hpp"
#include "platform/engine/ObjectCloner.hpp"

namespace skid {
namespace {

// Visits a parent before its children. The child count is read again on each turn, so children
// that fn appends are visited too.
template <class Fn>
void walk(SceneObject& o, Fn&& fn) {
    fn(o);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        walk(o.child(i), fn);
}

// What walkActive visits: the object and every object above it active and not being destroyed.
bool reachedByActiveWalk(const SceneObject& o) {
    // The climb matters for the destroy flag: a child created under an object already marked is
    // not marked itself, so only its ancestor reveals that it is going.
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (!p->activeInHierarchy() || p->isBeingDestroyed())
            return false;
    }
    return true;
}

// An inactive or dying object hides its whole subtree, since the walk returns before reaching the
// children.
template <class Fn>
void walkActive(SceneObject& o, Fn&& fn) {
    if (!o.activeInHierarchy() || o.isBeingDestroyed())
        return;
    fn(o);
    for (std::size_t i = 0; i < o.childCount(); ++i)
        walkActive(o.child(i), fn);
}

}  // namespace

Scene::Scene(EngineContext& context, std::string name, int buildIndex)
    : context_(context), name_(std::move(name)), buildIndex_(buildIndex), sequences_(context.time.time) {}

Scene::~Scene() {
    sequences_.stopEverything();
    for (auto& r : roots_)
        r->destroying_ = true;
    // All disable hooks run while every object still exists, so a hook can still follow references
    // to other parts of the scene.
    for (SceneObject* o : allObjects()) {
        for (auto& c : o->components_)
            setLive(*c, false);
    }
    // A disable hook may have started a new sequence, so they are stopped again before the objects
    // go.
    sequences_.stopEverything();
    // Objects go before systems, so a component's destructor can still find the systems it used.
    roots_.clear();
    systems_.clear();
    systemKeys_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(this, std::move(name));
    SceneObject& ref = *obj;
    if (parent) {
        ref.parent_ = parent;
        // The new object's own flag is on, so its state in the hierarchy is simply its parent's.
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    structureChanged();
    return ref;
}

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    return ObjectCloner(*this).clone(original, parent, nullptr, nullptr);
}

SceneObject& Scene::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    return ObjectCloner(*this).clone(original, parent, &position, &rotation);
}

void Scene::destroy(SceneObject& object, float delaySeconds) {
    if (object.scene_ != this)
        return;
    // Without a delay the whole subtree is marked at once, and a repeated request is dropped. With
    // a delay nothing is marked, so the object keeps running until it is due.
    if (delaySeconds <= 0) {
        if (object.destroying_)
            return;
        walk(object, [&](SceneObject& o) { o.destroying_ = true; });
        structureChanged();
    }
    // At time 10 a delay of 2.5 falls due at 12.5; a negative delay counts as zero. An object may
    // be queued twice, because the entry left over reads empty once the object is gone.
    pendingDestroys_.push_back(
        {Ref<SceneObject>(&object), context_.time.time + std::max(0.0f, delaySeconds)});
}

void Scene::start() {
    if (running_)
        return;
    // Set before any hook runs, because updateLive treats every component as not live while this
    // is false.
    running_ = true;
    for (auto& r : roots_)
        r->updateHierarchyActive(true);
    structureChanged();
    // A snapshot, as hooks may create objects. Those get their own hooks when their components are
    // attached.
    std::vector<SceneObject*> order = allObjects();
    for (SceneObject* o : order) {
        for (auto& c : o->components_)
            updateLive(*c);
    }
}

void Scene::refreshLiveness(SceneObject& root) {
    if (!running_)
        return;
    // Components are collected before any hook runs, because a hook may rearrange the tree being
    // walked.
    std::vector<Component*> subtree;
    walk(root, [&](SceneObject& o) {
        for (auto& c : o.components_)
            subtree.push_back(c.get());
    });
    for (Component* c : subtree)
        updateLive(*c);
}

void Scene::updateLive(Component& c) {
    const SceneObject& o = *c.object_;
    setLive(c, running_ && c.enabled_ && o.activeInHierarchy_ && !o.destroying_);
}

// The flag changes before the hooks run, so a nested call asking for the same state returns at
// once, and one asking for the opposite state takes effect immediately.
void Scene::setLive(Component& c, bool live) {
    if (c.live_ == live)
        return;
    c.live_ = live;
    if (live) {
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
            if (!c.live_)
                return;  // onCreate may disable its own component
        }
        c.onEnabled();
        // The queued flag keeps a component that is switched off and on again before its start
        // from being queued twice.
        if (c.live_ && !c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.emplace_back(&c);
        }
    } else {
        c.onDisabled();
    }
}

void Scene::flushStarts() {
    // Index loop: an onStart may create objects whose components queue behind it.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c)
            continue;
        // Cleared even if the start is skipped below, so that a component disabled now is queued
        // again when it is next enabled.
        c->startQueued_ = false;
        // An object asked to go this frame never starts (it would set itself up for nothing).
        if (c->live_ && !c->started_ && !c->object_->destroying_) {
            // Set before the hook, so that a component toggling itself inside onStart is not
            // queued for a second start.
            c->started_ = true;
            c->onStart();
        }
    }
    pendingStarts_.clear();
}

void Scene::rebuildDispatch() {
    frameList_.clear();
    lateFrameList_.clear();
    physicsList_.clear();
    // Inactive objects are listed too. Dispatch checks liveness on each call, so enabling a
    // component needs no rebuild.
    for (SceneObject* o : allObjects()) {
        for (auto& c : o->components_) {
            const std::uint32_t mask = c->hookMask();
            if (mask & kHookFrame)
                frameList_.push_back(c.get());
            if (mask & kHookLateFrame)
                lateFrameList_.push_back(c.get());
            if (mask & kHookPhysicsStep)
                physicsList_.push_back(c.get());
        }
    }
    dispatchDirty_ = false;
}

template <class Fn>
void Scene::dispatch(std::vector<Component*>& list, Fn&& hook) {
    if (dispatchDirty_)
        rebuildDispatch();
    // A hook that changes the scene only marks the lists dirty; they are rebuilt between passes, and
    // components are freed at the end of the frame, so this pass stays valid.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component& c = *list[i];
        if (c.live_ && c.started_ && !c.object_->destroying_)
            hook(c);
    }
}

void Scene::physicsStep() {
    if (!running_)
        return;
    flushStarts();
    context_.time.inFixedStep = true;
    dispatch(physicsList_, [](Component& c) { c.onPhysicsStep(); });
    // Indexed because a system may be added during the loop, which can reallocate the vector.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->integrate(context_.time.fixedStep);
    context_.time.inFixedStep = false;
}

void Scene::frame() {
    if (!running_)
        return;
    flushStarts();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->beforeFrame();
    // Systems may have brought new components to life in beforeFrame; this lets them start in time
    // for this frame's onFrame.
    flushStarts();
    dispatch(frameList_, [](Component& c) { c.onFrame(); });
    sequences_.resumeDue();
    dispatch(lateFrameList_, [](Component& c) { c.onLateFrame(); });
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->render();
    sequences_.resumeEndOfFrame();
    processDestroys();
}

void Scene::processDestroys() {
    const double now = context_.time.time;
    // Due entries are moved out first, because a disable hook may call destroy and grow the
    // pending list. They are held as weak references, since destroying a parent also frees a child
    // that is due.
    std::vector<Ref<SceneObject>> due;
    std::erase_if(pendingDestroys_, [&](PendingDestroy& p) {
        if (!p.object)
            return true;
        if (p.due > now)
            return false;
        due.push_back(p.object);
        return true;
    });
    for (auto& ref : due) {
        if (SceneObject* o = ref.get())
            destroyNow(*o);
    }
}

void Scene::destroyNow(SceneObject& object) {
    walk(object, [&](SceneObject& o) {
        // Needed for delayed requests, which were not marked earlier. It is set before the
        // component is disabled, so that its hook cannot bring it back to life.
        o.destroying_ = true;
        for (auto& c : o.components_) {
            setLive(*c, false);
            sequences_.stopAll(*c);
        }
    });
    // Marks the dispatch lists dirty, so the pointers to the freed components are dropped by a
    // rebuild before the next pass reads them.
    structureChanged();
    std::unique_ptr<SceneObject> owned = object.detach();
    owned.reset();
}

std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject& object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<SceneObject> self = std::move(*it);
            roots_.erase(it);
            return self;
        }
    }
    return nullptr;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

std::vector<SceneObject*> Scene::allObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& r : roots_)
        walk(*r, [&](SceneObject& o) { out.push_back(&o); });
    return out;
}

std::vector<SceneObject*> Scene::activeObjects() const {
    std::vector<SceneObject*> out;
    for (const auto& r : roots_)
        walkActive(*r, [&](SceneObject& o) { out.push_back(&o); });
    return out;
}

SceneObject* Scene::find(std::string_view name) const {
    for (SceneObject* o : activeObjects()) {
        if (o->name() == name)
            return o;
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    const std::vector<SceneObject*> all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : tags_.tagged(tag)) {
        if (reachedByActiveWalk(*o))
            out.push_back(o);
    }
    if (out.size() < 2)
        return out;
    // Positions are computed once per object rather than in each comparison, as each one searches
    // the sibling lists all the way up.
    std::vector<std::pair<std::vector<std::size_t>, SceneObject*>> placed;
    placed.reserve(out.size());
    for (SceneObject* o : out)
        placed.emplace_back(treePosition(*o), o);
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < placed.size(); ++i)
        out[i] = placed[i].second;
    return out;
}

// The third child of the second root gives {1, 2}. That sorts after its parent {1} and before its
// own first child {1, 2, 0}, which is depth-first order. The climb collects indices from the
// object upwards, hence the final reverse.
std::vector<std::size_t> Scene::treePosition(const SceneObject& object) const {
    std::vector<std::size_t> position;
    const SceneObject* o = &object;
    for (; o->parent_; o = o->parent_) {
        const auto& siblings = o->parent_->children_;
        position.push_back(static_cast<std::size_t>(
            std::find_if(siblings.begin(), siblings.end(), [o](const auto& s) { return s.get() == o; }) -
            siblings.begin()));
    }
    position.push_back(static_cast<std::size_t>(
        std::find_if(roots_.begin(), roots_.end(), [o](const auto& r) { return r.get() == o; }) -
        roots_.begin()));
    std::reverse(position.begin(), position.end());
    return position;
}

void Scene::sendMessage(SceneObject& object, std::string_view name, const MessageArg& arg) {
    if (!object.activeInHierarchy() || object.isBeingDestroyed())
        return;
    // Copied because a handler may add components to the object. Liveness is checked at each turn,
    // so one handler can silence a later receiver.
    std::vector<Component*> receivers;
    for (auto& c : object.components_)
        receivers.push_back(c.get());
    for (Component* c : receivers) {
        if (c->live_)
            c->receiveMessage(name, arg);
    }
}

void Scene::sendMessageDownwards(SceneObject& object, std::string_view name, const MessageArg& arg) {
    // Weak references let a handler change the tree freely, and sendMessage checks again that each
    // object is still active.
    std::vector<Ref<SceneObject>> refs;
    walkActive(object, [&](SceneObject& o) { refs.emplace_back(&o); });
    for (auto& r : refs) {
        if (SceneObject* o = r.get())
            sendMessage(*o, name, arg);
    }
}

}  // namespace skid
