#pragma once
// Shows on an option button whether its choice is the stored one: its mark object is active exactly
// when the stored key holds this button's value.
#include <string>

#include "platform/engine/Component.hpp"

class ChoiceMark : public skid::Component {
    SKID_COMPONENT(ChoiceMark)
  public:
    std::string key;
    // Compared with the stored value written as text ("TimeTrial", "2").
    std::string value;
    skid::Ref<skid::SceneObject> mark;

    void describe(skid::Fields& f) override { f("key", key)("value", value)("mark", mark); }
    void onEnabled() override { refresh(); }

    void refresh();
    // Every mark of the scene, after a choice was stored.
    static void refreshAll(skid::Scene& scene);
};
