#pragma once
// The lock display of the car page: for the car it was last told about, the lock overlay, the price
// and whether the page's next button works, and the buy button that opens that car with cash.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.hpp"
#include "platform/ui/Picture.hpp"
#include "platform/ui/Text.hpp"
#include "progression/DisplayHistory.hpp"

namespace skid {
class SettingsStore;
}

class CarLock : public skid::Component {
    SKID_COMPONENT(CarLock)

  public:
    // Car n is open when "carlock" + n reads 1 and locked when it reads 0.
    static constexpr std::string_view LockBasicKey = "carlock";
    static std::string lockKey(int carNumber);
    static bool isOpen(const skid::SettingsStore& store, int carNumber);

    skid::Ref<skid::SceneObject> CarLockObject;
    skid::Ref<skid::SceneObject> Cashnotenough;
    skid::Ref<skid::Picture> NextBtn;
    skid::Ref<skid::Text> CarPriceText;
    int currentCar = 1;
    int price = 0;
    skid::Ref<DisplayHistory> topDetails;

    CarLock();
    void describe(skid::Fields& f) override;

    // The car on display: its lock state, price and lock number.
    void ChangeCar(bool state, int carprice, int Current);
    // The buy button.
    void UnloackCar();
    skid::TimedSequence disableCashNotEnough();

  private:
    void showLocked(bool locked);

    // NextBtn's colour as the scene set it, which the tints darken or leave.
    std::optional<skid::Color> nextBtnOwnColor_;
};
