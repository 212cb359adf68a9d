/*
 * Checks the lock display of the car page: what it shows for a locked or open car, and what a
 * purchase does to cash, lock and button. The fixture wires the overlay, price text, message and
 * next button to one CarLock and starts the world. Tests then name a car through ChangeCar and
 * press UnloackCar, which acts on the car named last.
 */
#include <gtest/gtest.h>

#include "game/progression/ShopRig.hpp"
#include "progression/CarLock.hpp"

namespace progression_test {
namespace {

// Three different channels make a tint easy to see: the grey halves them to 0.4, 0.2 and 0.1 and
// leaves alpha at 1.
const skid::Color kNextColor{0.8f, 0.4f, 0.2f, 1};

// The car page's lock display with its overlay, price text, short-cash message and next button.
class CarLockTest : public ::testing::Test, public ShopRig {
  protected:
    CarLockTest() {
        lock.CarLockObject = &overlay;
        lock.Cashnotenough = &shortCash;
        lock.CarPriceText = &text("Txt_Price");
        skid::SceneObject& next = object("NextBtn");
        lock.NextBtn = &next.addComponent<skid::Picture>();
        lock.NextBtn->color = kNextColor;
        nextButton = &next.addComponent<skid::Button>();
        lock.topDetails = &panel;
        world.start();
    }
    // The stored lock is set to 0 first, so that the store and the display agree that the car is
    // locked before a purchase is tried.
    void showLockedCar(int number, int price) {
        store->setInt(CarLock::lockKey(number), 0);
        lock.ChangeCar(true, price, number);
    }

    CarLock& lock = object("CarLock").addComponent<CarLock>();
    skid::SceneObject& overlay = object("LockOverlay", false);
    skid::SceneObject& shortCash = object("CashNotEnough", false);
    skid::Button* nextButton = nullptr;
    DisplayHistory& panel = recordPanel();
};

TEST_F(CarLockTest, ShowsTheLockAndPriceOfTheCarItIsToldAbout) {
    showLockedCar(3, 1200);
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_EQ(lock.CarPriceText->text, "Price : $1200");
    EXPECT_FALSE(nextButton->interactable);
    EXPECT_EQ(lock.NextBtn->color, (skid::Color{0.4f, 0.2f, 0.1f, 1})) << "darkened by the grey tint";

    lock.ChangeCar(false, 0, 1);
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_EQ(lock.CarPriceText->text, "Price : $0");
    EXPECT_TRUE(nextButton->interactable);
    EXPECT_EQ(lock.NextBtn->color, kNextColor) << "the open tint gives the button its own colour back";
}

TEST_F(CarLockTest, BuyingSpendsThePriceAndOpensTheCarForGood) {
    struct Case {
        int cash, price, left;
    };
    // The second case has exactly the price in cash, which must be enough and leave 0. Each round
    // locks car 2 again, since the round before opened it.
    for (const Case c : {Case{1000, 800, 200}, Case{800, 800, 0}}) {
        SCOPED_TRACE("cash " + std::to_string(c.cash));
        setCash(c.cash);
        showLockedCar(2, c.price);
        lock.UnloackCar();
        EXPECT_EQ(cash(), c.left);
        EXPECT_EQ(store->getInt("carlock2"), 1);
        EXPECT_FALSE(overlay.activeSelf());
        EXPECT_TRUE(nextButton->interactable);
        EXPECT_FALSE(shortCash.activeSelf());
        EXPECT_EQ(panel.CashText->text, "CASH : " + std::to_string(c.left)) << "the record panel follows";
    }
    lock.UnloackCar();
    EXPECT_EQ(cash(), 0) << "an open car is not sold twice";
}

TEST_F(CarLockTest, ShortCashShowsTheMessageForOneAndAHalfSecondsFromTheFirstPress) {
    setCash(500);
    showLockedCar(4, 800);
    lock.UnloackCar();
    EXPECT_TRUE(shortCash.activeSelf());
    world.runSeconds(1.0);
    lock.UnloackCar();  // a second press half-way: the first press still hides it on time
    // Now 1.6 s after the first press but only 0.6 s after the second. Had the second press
    // restarted the 1.5 s, the message would still be showing.
    world.runSeconds(0.6);
    EXPECT_FALSE(shortCash.activeSelf());
    EXPECT_EQ(cash(), 500);
    EXPECT_EQ(store->getInt("carlock4"), 0);
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_FALSE(nextButton->interactable);
}

}  // namespace
}  // namespace progression_test
