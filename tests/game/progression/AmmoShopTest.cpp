/*
 * Checks that a press in the ammunition shop takes one unit's price from the stored cash and adds
 * one unit to the launcher's stored counter. ShopWorld adds a priced car and a wired shop to the
 * shared rig and starts the world; the fixture tests then press the buy methods and read the
 * store, the texts and the cash. The last test runs a buyer in a child process, kills it and
 * reopens the same settings file to compare cash with units.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/progression/ShopRig.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "progression/AmmoShop.hpp"
#include "weapons/GrenadeLauncher.hpp"
#include "weapons/VulcanLauncher.hpp"

namespace progression_test {
namespace {

constexpr int kGrenadePrice = 150;
constexpr int kGunPrice = 90;

// A shop over a car whose grenade launcher and gun carry their unit prices.
struct ShopWorld : ShopRig {
    // The members below are built before this body runs, so it can wire them together. The world
    // starts last, when the shop has everything it refers to.
    ShopWorld() {
        skid::SceneObject& car = object("WeaponsCar", false);
        car.addComponent<GrenadeLauncher>().PricePerAmmo = kGrenadePrice;
        car.addComponent<VulcanLauncher>().PricePerAmmo = kGunPrice;
        shop.weaponsCar = &car;
        shop.txt_GrenadeAmmo = &text("Txt_Grenades");
        shop.txt_VulcanAmmo = &text("Txt_Gun");
        shop.Cashnotenough = &shortCash;
        shop.topDetails = &panel;
        world.start();
    }

    AmmoShop& shop = object("AmmoShop").addComponent<AmmoShop>();
    skid::SceneObject& shortCash = object("CashNotEnough", false);
    DisplayHistory& panel = recordPanel();
};

class AmmoShopTest : public ::testing::Test, public ShopWorld {};

TEST_F(AmmoShopTest, EachPressBuysOneUnitAtTheLaunchersPrice) {
    EXPECT_EQ(shop.txt_GrenadeAmmo->text, "GRENADES : 1   $150") << "a launcher's first unit is free";
    shop.BuyGrenadeAmmo();
    shop.BuyGrenadeAmmo();
    shop.BuyVulcanAmmo();
    // The free unit counts too: 1 + 2 bought makes 3 grenades and 1 + 1 makes 2 for the gun. The
    // cost is 300 + 90, which leaves 610.
    EXPECT_EQ(store->getInt("grenadeAmmos"), 3);
    EXPECT_EQ(store->getInt("vulcanAmmos"), 2);
    EXPECT_EQ(cash(), 1000 - 2 * kGrenadePrice - kGunPrice);
    EXPECT_EQ(shop.txt_GrenadeAmmo->text, "GRENADES : 3   $150");
    EXPECT_EQ(shop.txt_VulcanAmmo->text, "GUN : 2   $90");
    EXPECT_EQ(panel.CashText->text, "CASH : " + std::to_string(cash()));
    EXPECT_FALSE(store->hasKey("rocketAmmos")) << "rockets draw on no counter, so none are sold";
}

TEST_F(AmmoShopTest, ShortCashBuysNothingAndShowsTheCarPagesMessage) {
    // One short of the price, to test the exact boundary. The counter is stored as 0 because a
    // missing one would be shown as 1.
    setCash(kGrenadePrice - 1);
    store->setInt("grenadeAmmos", 0);
    shop.BuyGrenadeAmmo();
    EXPECT_TRUE(shortCash.activeSelf());
    EXPECT_EQ(store->getInt("grenadeAmmos"), 0);
    EXPECT_EQ(cash(), kGrenadePrice - 1);
    world.runSeconds(1.6);
    EXPECT_FALSE(shortCash.activeSelf());

    shop.BuyVulcanAmmo();
    EXPECT_FALSE(shortCash.activeSelf()) << "enough for the gun";
    EXPECT_EQ(cash(), kGrenadePrice - 1 - kGunPrice);
}

TEST_F(AmmoShopTest, ALauncherWithoutAPriceIsNotSold) {
    // A price of 0 means not for sale. The text drops the price, and a press stores no counter and
    // takes no cash. Refresh is needed because the price changes after the start.
    shop.weaponsCar->getComponent<VulcanLauncher>()->PricePerAmmo = 0;
    shop.Refresh();
    EXPECT_EQ(shop.txt_VulcanAmmo->text, "GUN : 1");
    shop.BuyVulcanAmmo();
    EXPECT_FALSE(store->hasKey("vulcanAmmos"));
    EXPECT_EQ(cash(), 1000);
}

// A buyer killed at any instant leaves the cash and the counter of the same purchase: every unit
// stored is paid for, and every payment bought a unit.
TEST(AmmoShopKillTest, AKillDuringAPurchaseLeavesCashAndCounterConsistent) {
    constexpr int kStartCash = 1'000'000;
    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        skid::test::ScratchDirectory dir;
        const auto file = dir / "settings.db";
        {
            // The inner scope closes this store before the fork, so no open store is carried into
            // the child.
            auto seed = skid::SettingsStore::open(file);
            seed->setInt(HistoryMaker::CashKey, kStartCash);
            seed->setInt("grenadeAmmos", 0);
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            ShopWorld buyer;
            // Swaps the rig's store for the shared file; the context's pointer has to follow, as
            // it would otherwise still refer to the replaced store.
            buyer.store = skid::SettingsStore::open(file);
            buyer.world.context().store = buyer.store.get();
            for (int bought = 1;; ++bought) {
                buyer.shop.BuyGrenadeAmmo();
                // A count is sent only after its purchase has returned, so each number the parent
                // reads stands for a completed purchase. On a failed write, _exit ends the child
                // without running the test program's own cleanup.
                if (write(fds[1], &bought, sizeof bought) != static_cast<ssize_t>(sizeof bought))
                    _exit(4);
            }
        }
        // With the parent's write end closed, read returns 0 if the child dies early, instead of
        // waiting for ever.
        close(fds[1]);
        int reported = 0, value = 0;
        // The trials wait for 60, 107, 154 and 201 purchases, then for 0, 53, 106 and 159
        // microseconds more, so the kill lands at different points of a purchase.
        while (reported < 60 + 47 * trial && read(fds[0], &value, sizeof value) == sizeof value)
            reported = value;
        usleep(static_cast<useconds_t>(trial * 53));
        kill(child, SIGKILL);
        // Waits until the child is really gone before the file is opened again.
        waitpid(child, nullptr, 0);
        close(fds[0]);

        auto store = skid::SettingsStore::open(file);
        const int units = store->getInt("grenadeAmmos");
        // The child keeps buying after its last report was read, so there may be more units than
        // reported, but not fewer.
        EXPECT_GE(units, reported);
        EXPECT_EQ(store->getInt(HistoryMaker::CashKey), kStartCash - units * kGrenadePrice);
    }
}

}  // namespace
}  // namespace progression_test
