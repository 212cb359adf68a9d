#pragma once
// Carries the input defaults asset in a scene for the editor; it has no behaviour of its own.
#include "input/DefaultInputsValues.hpp"
#include "platform/engine/Component.hpp"

class SetupDefaultInputs : public skid::Component {
    SKID_COMPONENT(SetupDefaultInputs)
  public:
    bool SeeInspector = false;
    skid::DataRef<DefaultInputsValues> defaultInputsValues;

    void describe(skid::Fields& f) override {
        f("SeeInspector", SeeInspector)("defaultInputsValues", defaultInputsValues);
    }
};
