#pragma once
// Marks a gun bullet. It does nothing itself: how a bullet flies and what it does to a car come from
// the bullet's template (see BulletFlight).
#include "platform/engine/Component.hpp"

class VulcanItem : public skid::Component {
    SKID_COMPONENT(VulcanItem)
};
