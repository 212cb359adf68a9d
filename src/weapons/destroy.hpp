#pragma once
// Removes its own object 7 s after it starts: explosion and muzzle effects carry it so that they
// clear themselves away.
#include "platform/engine/Component.hpp"

class destroy : public skid::Component {
    SKID_COMPONENT(destroy)

  public:
    static constexpr float kSeconds = 7;

    void onStart() override;
};
