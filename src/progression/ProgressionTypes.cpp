/*
 * Enters the progression types in the registry, the two data assets through registerAsset and the
 * rest through registerType; a further type of this group needs its own line here.
 */
#include "progression/ProgressionTypes.hpp"

#include "platform/content/ComponentRegistry.hpp"
#include "progression/AmmoShop.hpp"
#include "progression/CarLock.hpp"
#include "progression/DisplayHistory.hpp"
#include "progression/InventoryCar.hpp"
#include "progression/InventoryGlobalPrefs.hpp"

void registerProgressionTypes(skid::ComponentRegistry& registry) {
    registry.registerAsset<InventoryCar>();
    registry.registerAsset<InventoryGlobalPrefs>();
    registry.registerType<DisplayHistory>();
    registry.registerType<CarLock>();
    registry.registerType<AmmoShop>();
}
