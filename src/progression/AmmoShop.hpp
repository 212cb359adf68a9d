#pragma once
// Sells ammunition units for the weapons that draw on the stored counters (the grenade launcher and
// the gun), one unit a press at the launcher's own price. Cash and counter change in one stored write.
#include <string_view>

#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"
#include "progression/DisplayHistory.hpp"

class WeaponLauncher;

class AmmoShop : public skid::Component {
    SKID_COMPONENT(AmmoShop)

  public:
    // A car whose launchers carry the price of one unit (PricePerAmmo).
    skid::Ref<skid::SceneObject> weaponsCar;
    skid::Ref<skid::Text> txt_GrenadeAmmo, txt_VulcanAmmo;
    // The short-cash message of the car page.
    skid::Ref<skid::SceneObject> Cashnotenough;
    skid::Ref<DisplayHistory> topDetails;

    AmmoShop();
    void describe(skid::Fields& f) override;
    void onEnabled() override;

    void BuyGrenadeAmmo();
    void BuyVulcanAmmo();
    // Shows the stored units and the price of each weapon.
    void Refresh();

  private:
    struct Ware {
        std::string_view label;
        std::string_view ammoKey;
        const WeaponLauncher* launcher;  // nullptr: not for sale
    };
    Ware grenades() const;
    Ware bullets() const;
    void buy(const Ware& ware);
    void show(const skid::Ref<skid::Text>& text, const Ware& ware) const;
};
