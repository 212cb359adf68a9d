#pragma once
// One loaded scene: its objects in scene order, the hooks that run them, deferred destroys, timed
// sequences and per-scene systems. Lookups by name and tag see active objects only, in scene order
// (depth-first, declaration order).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/engine/SceneSystem.hpp"
#include "platform/engine/SequenceRunner.hpp"
#include "platform/engine/TagIndex.hpp"

namespace skid {

class Scene {
  public:
    Scene(EngineContext& context, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    EngineContext& context() const { return context_; }
    const GameTime& time() const { return context_.time; }

    // Building. Before start() nothing runs; afterwards new objects run their hooks as they appear.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Deep copy of `original` (from any scene or template library) named original + "(Clone)";
    // references inside the copied tree point at the copy. onCreate and onEnabled run inside the call.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    // Deferred to the end of the frame (or `delaySeconds` of game time later); the object stays
    // readable until then but gets no more hooks and no longer shows in lookups.
    void destroy(SceneObject& object, float delaySeconds = 0);

    // Runs onCreate then onEnabled of every live component in scene order; onStart follows before
    // the first fixed step or frame.
    void start();
    bool isRunning() const { return running_; }
    // Changes whenever objects are created, destroyed, (de)activated or moved, or components added:
    // what a cache of the active tree's shape compares against.
    std::uint64_t structureVersion() const { return structureVersion_; }

    // Frame phases, driven by FrameLoop.
    void physicsStep();
    void frame();

    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findComponent() const {
        for (SceneObject* o : activeObjects()) {
            if (T* t = o->getComponent<T>())
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (SceneObject* o : activeObjects()) {
            for (const auto& c : o->components()) {
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
            }
        }
        return out;
    }
    // Every object, active or not, in scene order.
    std::vector<SceneObject*> allObjects() const;
    std::size_t rootCount() const { return roots_.size(); }
    SceneObject& root(std::size_t i) const { return *roots_[i]; }

    // Calls the named handler of every live component on `object` and the active objects below it.
    void sendMessageDownwards(SceneObject& object, std::string_view name, const MessageArg& arg = {});
    void sendMessage(SceneObject& object, std::string_view name, const MessageArg& arg = {});

    SequenceRunner& sequences() { return sequences_; }

    // Systems are looked up by their exact type, without a cast: rays and hooks ask for them often.
    template <class T>
    T& system() {
        if (T* s = findSystem<T>())
            return *s;
        systems_.push_back(std::make_unique<T>(*this));
        systemKeys_.push_back(systemKey<T>());
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T* findSystem() const {
        for (std::size_t i = 0; i < systemKeys_.size(); ++i) {
            if (systemKeys_[i] == systemKey<T>())
                return static_cast<T*>(systems_[i].get());
        }
        return nullptr;
    }

  private:
    template <class T>
    static const void* systemKey() {
        static char key;  // its address is the key: one per type
        return &key;
    }

    friend class SceneObject;
    friend class Component;
    friend class ObjectCloner;

    std::vector<SceneObject*> activeObjects() const;
    // Sibling positions from the root down: compared lexicographically, they give scene order.
    std::vector<std::size_t> treePosition(const SceneObject& object) const;
    void structureChanged() {
        dispatchDirty_ = true;
        ++structureVersion_;
    }
    // Brings every component under `root` to its live state, running the transition hooks.
    void refreshLiveness(SceneObject& root);
    // Live: enabled, on an object active in the hierarchy and not being destroyed, in a running scene.
    void updateLive(Component& c);
    void setLive(Component& c, bool live);
    void flushStarts();
    void rebuildDispatch();
    template <class Fn>
    void dispatch(std::vector<Component*>& list, Fn&& hook);
    void processDestroys();
    void destroyNow(SceneObject& object);
    std::unique_ptr<SceneObject> detachRoot(SceneObject& object);
    void adoptRoot(std::unique_ptr<SceneObject> object);

    EngineContext& context_;
    std::string name_;
    int buildIndex_;
    bool running_ = false;
    bool dispatchDirty_ = true;
    std::uint64_t structureVersion_ = 0;
    // Before the roots, so that it outlives the objects that leave it as they go.
    TagIndex tags_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> frameList_, lateFrameList_, physicsList_;
    std::vector<Ref<Component>> pendingStarts_;
    struct PendingDestroy {
        Ref<SceneObject> object;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    SequenceRunner sequences_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<const void*> systemKeys_;  // one per system, same order
};

}  // namespace skid
