#include "progression/CarLock.hpp"

#include "platform/engine/EngineContext.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "progression/DisplayHistory.hpp"
#include "progression/HistoryMaker.hpp"
#include "progression/ShortCashMessage.hpp"

namespace {

const skid::Color kLockedTint{0.5f, 0.5f, 0.5f, 1};
// A light grey, so the open button reads brighter than the locked one.
const skid::Color kOpenTint{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};

}  // namespace

std::string CarLock::lockKey(int carNumber) {
    return std::string(LockBasicKey) + std::to_string(carNumber);
}

bool CarLock::isOpen(const skid::SettingsStore& store, int carNumber) {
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
    if (!NextBtn)
        return;
    if (auto* button = NextBtn->object().getComponent<skid::Button>())
        button->interactable = !locked;
    NextBtn->color = locked ? kLockedTint : kOpenTint;
}

void CarLock::UnloackCar() {
    skid::SettingsStore* store = context().store;
    if (!store)
        return;
    // A car opened already (bought before, or by the unlock-all button) costs nothing more.
    if (isOpen(*store, currentCar)) {
        showLocked(false);
        return;
    }
    const int cash = store->getInt(HistoryMaker::CashKey);
    const bool shortOfCash = ShortCashMessage::answer(Cashnotenough.get(), cash, price);
    startSequence(disableCashNotEnough(), "disableCashNotEnough");
    if (shortOfCash || !HistoryMaker::Spend(*store, price, {{lockKey(currentCar), skid::SettingValue(1)}}))
        return;
    store->save();
    showLocked(false);
    if (topDetails)
        topDetails->InitKeys();
}

skid::TimedSequence CarLock::disableCashNotEnough() {
    return ShortCashMessage::hideLater(Cashnotenough);
}
