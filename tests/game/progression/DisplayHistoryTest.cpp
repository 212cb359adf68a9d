/*
 * Checks the record panel: the totals it shows, the cash paid for a rewarded video and the two
 * ways of opening cars. The panel reads a store and an ad service from the shared rig's world, and
 * the ad service is scripted so that each test picks how a video ends. Tests that need an earlier
 * record or a catalogue prepare it before world.start().
 */
#include <gtest/gtest.h>

#include "game/progression/ShopRig.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/engine/Log.hpp"
#include "vehicle/CarController.hpp"

namespace progression_test {
namespace {

class DisplayHistoryTest : public ::testing::Test, public ShopRig {
  protected:
    DisplayHistoryTest() {
        ads.setScripted(true);
        world.context().ads = &ads;
    }
    // The panel leaves the service when its scene goes, so the scene must go first.
    ~DisplayHistoryTest() override { world.destroyScene(); }
    std::string shown() const {
        return panel->TotalRaces->text + " | " + panel->LostRaces->text + " | " + panel->WonRaces->text +
               " | " + panel->CashText->text;
    }
    // Readiness and result are scripted before the video is asked for. The update, with no time
    // passing, then delivers the result to the panel.
    void finishAd(skid::ShowResult result) {
        ads.scriptReady("rewardedVideo", true);
        ads.scriptResult(result);
        panel->ShowRewardVideo();
        ads.update(0);
    }

    // As a member of this class it is destroyed before the base rig and its world, which is why
    // the destructor clears the scene by hand.
    skid::AdService ads;
    DisplayHistory* panel = &recordPanel();
};

TEST_F(DisplayHistoryTest, FirstOpeningCreatesTheRecordWithItsStartingCash) {
    world.start();
    EXPECT_EQ(shown(), "RACES : 0 | LOST : 0 | WON : 0 | CASH : 1000");
    EXPECT_TRUE(ads.isInitialised());
}

TEST_F(DisplayHistoryTest, ShowsTheStoredRecordAfterRaces) {
    HistoryMaker::createRecordIfAbsent(*store);
    // Second place pays 1500 on top of the starting 1000 and the lost race pays nothing, hence
    // 2500.
    HistoryMaker::AddRace(*store, RaceType::Won, 2);
    HistoryMaker::AddRace(*store, RaceType::Lost, 5);
    world.start();
    EXPECT_EQ(shown(), "RACES : 2 | LOST : 1 | WON : 1 | CASH : 2500");
}

TEST_F(DisplayHistoryTest, AFinishedVideoPaysAndOthersPayNothing) {
    world.start();
    finishAd(skid::ShowResult::Finished);
    EXPECT_EQ(panel->CashText->text, "CASH : 2000");
    finishAd(skid::ShowResult::Skipped);
    EXPECT_EQ(cash(), 2000);
    skid::Log::Capture log;
    finishAd(skid::ShowResult::Failed);
    EXPECT_EQ(cash(), 2000);
    EXPECT_TRUE(log.contains("The ad did not finish due to an error."));

    panel->object().setActive(false);
    // The same result paid 1000 while the panel was open, so only its being inactive can explain
    // the unchanged cash.
    finishAd(skid::ShowResult::Finished);
    EXPECT_EQ(cash(), 2000) << "a closed panel no longer listens";
}

TEST_F(DisplayHistoryTest, HiddenButtonOpensTheCarsAtTheUnlockCountOnly) {
    skid::SceneObject& message = object("CheatMsg", false);
    panel->cheatMsg = &message;
    world.start();
    // Starts at 1 and so presses one time fewer than UnlockCount; the next single press is the one
    // that counts.
    for (int press = 1; press < DisplayHistory::UnlockCount; ++press)
        panel->Cheat();
    EXPECT_FALSE(store->hasKey("carlock1"));
    EXPECT_FALSE(message.activeSelf());

    panel->Cheat();
    for (const char* key : {"carlock1", "carlock2", "carlock3", "carlock4"})
        EXPECT_EQ(store->getInt(key), 1) << key;
    EXPECT_TRUE(message.activeSelf());
    world.runSeconds(2.9);
    EXPECT_TRUE(message.activeSelf());
    world.runSeconds(0.2);
    EXPECT_FALSE(message.activeSelf()) << "the message shows for 3 s";

    store->setInt("carlock2", 0);
    // Enough presses to reach the count twice more, so a counter that started again from zero
    // would open car 2 once more.
    for (int press = 0; press < 2 * DisplayHistory::UnlockCount; ++press)
        panel->Cheat();
    EXPECT_EQ(store->getInt("carlock2"), 0) << "the counter fires once";
}

TEST_F(DisplayHistoryTest, UnlockAllAlsoOpensEveryCarOfTheCatalogue) {
    skid::Scene templates{world.context(), "Templates"};
    auto catalogue = std::make_shared<InventoryCar>();
    ItemCar slot;
    // A car's lock number comes from the playerNumber of its model, not from its place in the
    // list. Cars 6 and 9 lie beyond the four that are opened anyway, and 5 is in neither group, so
    // it must stay without a key.
    for (int lockNumber : {2, 6, 9}) {
        skid::SceneObject& model = templates.createObject("Car_" + std::to_string(lockNumber));
        model.addComponent<CarController>().playerNumber = lockNumber;
        slot.Cars.push_back(&model);
    }
    // An empty entry must be passed over without stopping the unlock.
    slot.Cars.push_back(nullptr);
    // The slot is added by value, so it has to be filled before this line.
    catalogue->inventoryItem.items.push_back(slot);
    panel->inventoryItemCar = catalogue;
    world.start();
    panel->UnlockAll();
    for (const char* key : {"carlock1", "carlock2", "carlock3", "carlock4", "carlock6", "carlock9"})
        EXPECT_EQ(store->getInt(key), 1) << key;
    EXPECT_FALSE(store->hasKey("carlock5"));
}

}  // namespace
}  // namespace progression_test
