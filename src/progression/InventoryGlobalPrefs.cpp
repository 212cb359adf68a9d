/*
 * Names the list of switch records, the asset's one described field.
 */
#include "progression/InventoryGlobalPrefs.hpp"

void InventoryGlobalPrefs::describe(skid::Fields& f) {
    f("inventoryItem", inventoryItem);
}
