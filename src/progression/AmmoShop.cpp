/*
 * Sells ammunition units for stored cash and shows the stock. Each Buy message builds a Ware,
 * which joins a label, a settings key and the launcher found below weaponsCar, and passes it to
 * buy. That checks the price, lets ShortCashMessage answer, has HistoryMaker::Spend make the
 * payment and then redraws the texts. Counts are not cached here: buying and redrawing both read
 * the settings store afresh.
 */
#include "progression/AmmoShop.hpp"

#include <limits>
#include <string>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "progression/DisplayHistory.hpp"
#include "progression/HistoryMaker.hpp"
#include "progression/ShortCashMessage.hpp"
#include "weapons/GrenadeLauncher.hpp"
#include "weapons/VulcanLauncher.hpp"

namespace {

// A free unit would be a scene mistake, not a gift: such a weapon is not sold.
bool forSale(const WeaponLauncher* launcher) {
    return launcher && launcher->PricePerAmmo > 0;
}

int storedUnits(const skid::SettingsStore& store, std::string_view key) {
    // A key not yet stored stands for the default stock, not for 0, so the text and the first
    // purchase start from the same number.
    return store.hasKey(key) ? store.getInt(key) : WeaponLauncher::DefaultAmmoUnits;
}

}  // namespace

AmmoShop::AmmoShop() {
    // The quoted names are what a sender has to match, so they must stay as they are if a method
    // is renamed.
    registerMessage("BuyGrenadeAmmo", &AmmoShop::BuyGrenadeAmmo);
    registerMessage("BuyVulcanAmmo", &AmmoShop::BuyVulcanAmmo);
    registerMessage("Refresh", &AmmoShop::Refresh);
}

void AmmoShop::describe(skid::Fields& f) {
    f("weaponsCar", weaponsCar)("txt_GrenadeAmmo", txt_GrenadeAmmo)("txt_VulcanAmmo", txt_VulcanAmmo)(
        "Cashnotenough", Cashnotenough)("topDetails", topDetails);
}

void AmmoShop::onEnabled() {
    Refresh();
}

AmmoShop::Ware AmmoShop::grenades() const {
    return {"GRENADES", GrenadeLauncher::GrenadeAmmosKey,
            weaponsCar ? weaponsCar->getComponentInChildren<GrenadeLauncher>(true) : nullptr};
}

AmmoShop::Ware AmmoShop::bullets() const {
    return {"GUN", VulcanLauncher::VulcanAmmosKey,
            weaponsCar ? weaponsCar->getComponentInChildren<VulcanLauncher>(true) : nullptr};
}

void AmmoShop::BuyGrenadeAmmo() {
    buy(grenades());
}

void AmmoShop::BuyVulcanAmmo() {
    buy(bullets());
}

void AmmoShop::buy(const Ware& ware) {
    skid::SettingsStore* store = context().store;
    if (!store)
        return;
    if (!forSale(ware.launcher)) {
        skid::Log::warning("Zorvel : AmmoShop on '" + object().name() + "' has no priced launcher for " +
                           std::string(ware.label) + " below weaponsCar; nothing is sold");
        return;
    }
    const int price = ware.launcher->PricePerAmmo;
    const int cash = store->getInt(HistoryMaker::CashKey);
    const bool shortOfCash = ShortCashMessage::answer(Cashnotenough.get(), cash, price);
    // Started on every priced press, whether or not the purchase goes through.
    startSequence(ShortCashMessage::hideLater(Cashnotenough), "disableCashNotEnough");
    const int units = storedUnits(*store, ware.ammoKey);
    // At the largest int, units + 1 would overflow, so the sale stops here with the cash
    // untouched.
    if (shortOfCash || units == std::numeric_limits<int>::max())
        return;
    // The new total is handed over, not the difference: with 3 units stored and a price of 50,
    // Spend gets 50 and the value 4. If it returns false, the texts are left alone.
    if (!HistoryMaker::Spend(*store, price, {{std::string(ware.ammoKey), skid::SettingValue(units + 1)}}))
        return;
    Refresh();
    if (topDetails)
        topDetails->InitKeys();
}

void AmmoShop::Refresh() {
    show(txt_GrenadeAmmo, grenades());
    show(txt_VulcanAmmo, bullets());
}

void AmmoShop::show(const skid::Ref<skid::Text>& text, const Ware& ware) const {
    const skid::SettingsStore* store = context().store;
    // Either text may be left out of the scene; the other is still filled.
    if (!text || !store)
        return;
    std::string line = std::string(ware.label) + " : " + std::to_string(storedUnits(*store, ware.ammoKey));
    // A priced launcher gives a line such as "GUN : 3   $50"; without one the stock still shows,
    // as "GUN : 3".
    if (forSale(ware.launcher))
        line += "   $" + std::to_string(ware.launcher->PricePerAmmo);
    text->text = std::move(line);
}
