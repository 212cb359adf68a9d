/*
 * Shows whether the chosen car is locked and sells it for stored cash. ChangeCar records the car
 * and its price and draws the state it is told; UnloackCar works on that recorded pair, asks the
 * store whether the car is open already, and otherwise charges through HistoryMaker::Spend. Both
 * draw through showLocked, which sets the lock object, the next button's use and its tint.
 */
#include "progression/CarLock.hpp"

#include <algorithm>

#include "platform/engine/EngineContext.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "progression/DisplayHistory.hpp"
#include "progression/HistoryMaker.hpp"
#include "progression/ShortCashMessage.hpp"

namespace {

const skid::Color kLockedTint{0.5f, 0.5f, 0.5f, 1};
const skid::Color kOpenTint{200, 200, 200, 1};

// A tint over the button's own colour, the tint held to the 0-1 scale first: the open tint, far above
// 1, leaves the button as the scene made it.
skid::Color tinted(skid::Color own, skid::Color tint) {
    // A channel of 0.8 becomes 0.4 under the locked tint; under the open tint 200 is held to 1 and
    // 0.8 stays. Both tints have alpha 1, so the button's own alpha is kept.
    const auto channel = [](float a, float b) { return a * std::clamp(b, 0.0f, 1.0f); };
    return {channel(own.r, tint.r), channel(own.g, tint.g), channel(own.b, tint.b), channel(own.a, tint.a)};
}

}  // namespace

std::string CarLock::lockKey(int carNumber) {
    return std::string(LockBasicKey) + std::to_string(carNumber);
}

bool CarLock::isOpen(const skid::SettingsStore& store, int carNumber) {
    // Just the value 1 means open, which is what UnloackCar stores.
    return store.getInt(lockKey(carNumber)) == 1;
}

CarLock::CarLock() {
    registerMessage("UnloackCar", &CarLock::UnloackCar);
    registerSequence("disableCashNotEnough", &CarLock::disableCashNotEnough);
}

void CarLock::describe(skid::Fields& f) {
    f("CarLockObject", CarLockObject)("Cashnotenough", Cashnotenough)("NextBtn", NextBtn)(
        "CarPriceText", CarPriceText)("currentCar", currentCar)("price", price)("topDetails", topDetails);
}

// A true state means locked. It is drawn as given, without a look at the store, so the caller has
// to pass the right one.
void CarLock::ChangeCar(bool state, int carprice, int Current) {
    currentCar = Current;
    price = carprice;
    if (CarPriceText)
        CarPriceText->text = "Price : $" + std::to_string(carprice);
    showLocked(state);
}

void CarLock::showLocked(bool locked) {
    if (CarLockObject)
        CarLockObject->setActive(locked);
    // The lock object is already set by now, so it follows the state even without a next button.
    if (!NextBtn)
        return;
    if (auto* button = NextBtn->object().getComponent<skid::Button>())
        button->interactable = !locked;
    // The button's own colour is taken once, before the first tint. Reading it on each call would
    // tint a tinted colour: 0.8 would go to 0.4, then 0.2, and never return.
    if (!nextBtnOwnColor_)
        nextBtnOwnColor_ = NextBtn->color;
    NextBtn->color = tinted(*nextBtnOwnColor_, locked ? kLockedTint : kOpenTint);
}

void CarLock::UnloackCar() {
    skid::SettingsStore* store = context().store;
    if (!store)
        return;
    // A car opened already (bought before, or by the unlock-all button) costs nothing more.
    if (isOpen(*store, currentCar)) {
        // The stored state wins over what was last drawn, so a stale lock is cleared without a
        // charge.
        showLocked(false);
        return;
    }
    const int cash = store->getInt(HistoryMaker::CashKey);
    const bool shortOfCash = ShortCashMessage::answer(Cashnotenough.get(), cash, price);
    startSequence(disableCashNotEnough(), "disableCashNotEnough");
    // Spend is not reached when cash is short. The lock value travels with the price in the same
    // call, so payment and unlocking are requested together.
    if (shortOfCash || !HistoryMaker::Spend(*store, price, {{lockKey(currentCar), skid::SettingValue(1)}}))
        return;
    store->save();
    showLocked(false);
    if (topDetails)
        topDetails->InitKeys();
}

// Serves both the registered sequence name and the direct call in UnloackCar, so the two hide the
// message in the same way.
skid::TimedSequence CarLock::disableCashNotEnough() {
    return ShortCashMessage::hideLater(Cashnotenough);
}
