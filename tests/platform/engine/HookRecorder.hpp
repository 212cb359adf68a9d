#pragma once
// A component that writes every hook it receives into a shared journal, as "name:hook".
#include <string>
#include <vector>

#include "platform/engine/Scene.hpp"

namespace skid::test {

using Journal = std::vector<std::string>;

class HookRecorder : public Component {
    SKID_COMPONENT(HookRecorder)

    // Shared by every recorder, clones included (a clone copies described fields only).
    inline static Journal* journal = nullptr;
    std::string label;
    Ref<SceneObject> target;
    Ref<HookRecorder> peer;

    void describe(Fields& f) override { f("label", label)("target", target)("peer", peer); }

    void onCreate() override { note("create"); }
    void onStart() override { note("start"); }
    void onEnabled() override { note("enabled"); }
    void onDisabled() override { note("disabled"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onPhysicsStep() override { note("step"); }

  private:
    void note(const char* hook) {
        if (journal)
            journal->push_back(label + ":" + hook);
    }
};

inline HookRecorder& addRecorder(SceneObject& o, std::string label) {
    auto& r = o.addComponent<HookRecorder>();
    r.label = std::move(label);
    return r;
}

}  // namespace skid::test
