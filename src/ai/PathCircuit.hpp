#pragma once
// Marks the object that holds a track's route points in the scenes; it carries no data or behaviour.
#include "platform/engine/Component.hpp"

class PathCircuit : public skid::Component {
    SKID_COMPONENT(PathCircuit)
};
