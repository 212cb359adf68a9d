#pragma once
// Layer pairs a scene switches off in its physics world: they neither collide nor report volume
// events. Applied when the component becomes live and left in force, like a project-wide setting.
#include "platform/engine/Component.hpp"

namespace skid {

class LayerCollisions final : public Component {
    SKID_COMPONENT(LayerCollisions)
  public:
    struct LayerPair {
        int layerA = 0;
        int layerB = 0;
        void describe(Fields& f) { f("layerA", layerA)("layerB", layerB); }
    };

    RecordList<LayerPair> ignore;

    void describe(Fields& f) override { f("ignore", ignore); }
    void onEnabled() override;
};

}  // namespace skid
