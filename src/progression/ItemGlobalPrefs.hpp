#pragma once
// The global test switches; only the first entry of InventoryGlobalPrefs is read.
#include <vector>

#include "platform/engine/Fields.hpp"
#include "platform/engine/SceneObject.hpp"

struct ItemGlobalPrefs {
    bool b_TestMode = false;
    skid::RefList<skid::SceneObject> list_Cars;  // not read at run time
    std::vector<bool> list_playerType;           // not read at run time
    skid::Ref<skid::SceneObject> Canvas_TestMode;

    void describe(skid::Fields& f) {
        f("b_TestMode", b_TestMode)("list_Cars", list_Cars)("list_playerType", list_playerType)(
            "Canvas_TestMode", Canvas_TestMode);
    }
};
