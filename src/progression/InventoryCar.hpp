#pragma once
// The race set-up shared by the menu and every track: a car catalogue per player slot (index =
// player number - 1) and the race switches. Read-only at run time.
#include <string_view>

#include "platform/engine/Fields.hpp"
#include "progression/ItemCar.hpp"

class InventoryCar : public skid::DataAsset {
  public:
    static constexpr std::string_view kTypeName = "InventoryCar";

    skid::RecordList<ItemCar> inventoryItem;
    bool b_mobile = false;
    float mobileMaxSpeedOffset = 0;
    float mobileWheelStearingOffsetReactivity = 0;
    bool b_Countdown = true;
    bool b_LapCounter = true;

    std::string_view typeName() const override { return kTypeName; }
    void describe(skid::Fields& f) override;
};
