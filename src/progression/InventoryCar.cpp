/*
 * Gives skid::Fields the name and storage of each race set-up field; a new field needs its entry
 * here.
 */
#include "progression/InventoryCar.hpp"

void InventoryCar::describe(skid::Fields& f) {
    f("inventoryItem", inventoryItem)("b_mobile", b_mobile)("mobileMaxSpeedOffset", mobileMaxSpeedOffset)(
        "mobileWheelStearingOffsetReactivity", mobileWheelStearingOffsetReactivity)(
        "b_Countdown", b_Countdown)("b_LapCounter", b_LapCounter);
}
