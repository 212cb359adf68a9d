#include "progression/ProgressionTypes.hpp"

#include "platform/content/ComponentRegistry.hpp"
#include "progression/InventoryCar.hpp"
#include "progression/InventoryGlobalPrefs.hpp"

void registerProgressionTypes(skid::ComponentRegistry& registry) {
    registry.registerAsset<InventoryCar>();
    registry.registerAsset<InventoryGlobalPrefs>();
}
