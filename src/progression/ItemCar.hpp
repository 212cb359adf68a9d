#pragma once
// One car catalogue: the car templates a player slot can race with; an entry may be empty.
#include "platform/engine/Fields.hpp"
#include "platform/engine/SceneObject.hpp"

struct ItemCar {
    skid::RefList<skid::SceneObject> Cars;

    void describe(skid::Fields& f) { f("Cars", Cars); }
};
