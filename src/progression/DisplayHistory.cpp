/*
 * Shows the stored races and cash, rewards finished advertisements and opens car locks. InitKeys
 * fills the four texts from the settings store when the panel is enabled and again after a reward,
 * so a balance changed elsewhere appears only at its next run. Advertisements are set up on
 * creation, but their callbacks are listened for only between onEnabled and onDisabled. Cheat
 * counts presses until it calls UnlockAll, which writes the lock keys, shows the message and
 * starts the sequence that hides it.
 */
#include "progression/DisplayHistory.hpp"

#include <set>

#include "platform/ads/AdService.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "progression/CarLock.hpp"
#include "progression/HistoryMaker.hpp"
#include "progression/InventoryCar.hpp"
#include "vehicle/CarController.hpp"

namespace {

// The lock numbers UnlockAll opens: cars 1 to 4 always, and every car of the catalogue.
std::set<int> lockNumbersToOpen(const InventoryCar* catalogue) {
    // A set drops repeats: a catalogue car numbered 3 adds nothing, while one numbered 7 adds lock
    // 7.
    std::set<int> numbers{1, 2, 3, 4};
    if (!catalogue)
        return numbers;
    for (const ItemCar& slot : catalogue->inventoryItem) {
        for (const auto& car : slot.Cars) {
            // An empty entry, or a template without a CarController, has no player number to give
            // and is passed over.
            if (const CarController* controller = car ? car->getComponent<CarController>() : nullptr)
                numbers.insert(controller->playerNumber);
        }
    }
    return numbers;
}

}  // namespace

DisplayHistory::DisplayHistory() {
    // These strings are how the methods are reached by name; "showMsg" must stay the same as the
    // name given to startSequence in UnlockAll.
    registerMessage("InitKeys", &DisplayHistory::InitKeys);
    registerMessage("ShowRewardVideo", &DisplayHistory::ShowRewardVideo);
    registerMessage("UnlockAll", &DisplayHistory::UnlockAll);
    registerMessage("Cheat", &DisplayHistory::Cheat);
    registerSequence("showMsg", &DisplayHistory::showMsg);
}

void DisplayHistory::describe(skid::Fields& f) {
    f("TotalRaces", TotalRaces)("LostRaces", LostRaces)("WonRaces", WonRaces)("CashText", CashText)(
        "cheatMsg", cheatMsg)("myPlacementId", myPlacementId)("gameId", gameId)("testMode", testMode)(
        "times", times)("isUnlocked", isUnlocked)("inventoryItemCar", inventoryItemCar);
}

void DisplayHistory::onCreate() {
    if (skid::AdService* ads = context().ads)
        ads->initialise(gameId, testMode);
}

void DisplayHistory::onEnabled() {
    if (skid::AdService* ads = context().ads)
        ads->addListener(*this);
    InitKeys();
}

void DisplayHistory::onDisabled() {
    if (skid::AdService* ads = context().ads)
        ads->removeListener(*this);
}

void DisplayHistory::InitKeys() {
    skid::SettingsStore* store = context().store;
    if (!store)
        return;
    // Has to come before the reads below: an absent key reads 0, so a new player would see no cash
    // instead of the starting 1000.
    HistoryMaker::createRecordIfAbsent(*store);
    const auto show = [&](const skid::Ref<skid::Text>& text, const char* label, std::string_view key) {
        if (text)
            text->text = label + std::to_string(store->getInt(key));
    };
    show(TotalRaces, "RACES : ", HistoryMaker::TotalRacesKey);
    show(LostRaces, "LOST : ", HistoryMaker::LostRacesKey);
    show(WonRaces, "WON : ", HistoryMaker::WonRacesKey);
    show(CashText, "CASH : ", HistoryMaker::CashKey);
}

void DisplayHistory::ShowRewardVideo() {
    if (skid::AdService* ads = context().ads)
        ads->show(myPlacementId);
}

void DisplayHistory::Cheat() {
    if (isUnlocked)
        return;
    // Counting happens before the comparison, so starting from 0 the tenth press unlocks;
    // isUnlocked then stops further presses from counting or unlocking again.
    if (++times == UnlockCount) {
        isUnlocked = true;
        UnlockAll();
    }
}

void DisplayHistory::UnlockAll() {
    if (skid::SettingsStore* store = context().store) {
        for (int number : lockNumbersToOpen(inventoryItemCar.get()))
            store->setInt(CarLock::lockKey(number), 1);
    }
    if (cheatMsg)
        cheatMsg->setActive(true);
    startSequence(showMsg(), "showMsg");
}

skid::TimedSequence DisplayHistory::showMsg() {
    // The sequence is suspended here while the game runs on, and the message is tested afterwards,
    // when it is about to be used.
    co_await skid::seconds(CheatMessageSeconds);
    if (cheatMsg)
        cheatMsg->setActive(false);
}

void DisplayHistory::OnAdsReady(const std::string&) {}
void DisplayHistory::OnAdsDidError(const std::string&) {}
void DisplayHistory::OnAdsDidStart(const std::string&) {}

// Any advertisement that finishes while the panel listens pays, whichever placement it was.
void DisplayHistory::OnAdsDidFinish(const std::string&, skid::ShowResult result) {
    switch (result) {
        case skid::ShowResult::Failed:
            skid::Log::warning("The ad did not finish due to an error.");
            break;
        case skid::ShowResult::Finished:
            skid::Log::debug("cash rec");
            if (skid::SettingsStore* store = context().store)
                HistoryMaker::AddCash(*store, RewardedVideoCash);
            // The texts hold copies of the stored numbers, so they are filled again to show the
            // new balance.
            InitKeys();
            break;
        case skid::ShowResult::Skipped:
            break;
    }
}
