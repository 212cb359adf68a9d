/*
 * Wraps the switch records in a data asset: typeName tells its kind, and describe exposes the list
 * that holds the values.
 */
#pragma once
// The global test switches as a data asset.
#include <string_view>

#include "platform/engine/Fields.hpp"
#include "progression/ItemGlobalPrefs.hpp"

class InventoryGlobalPrefs : public skid::DataAsset {
  public:
    static constexpr std::string_view kTypeName = "InventoryGlobalPrefs";

    skid::RecordList<ItemGlobalPrefs> inventoryItem;

    std::string_view typeName() const override { return kTypeName; }
    void describe(skid::Fields& f) override;
};
