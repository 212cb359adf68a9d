#pragma once
// The record panel of the menu: shows races, losses, wins and cash, creates the record with its
// starting cash, pays cash for a watched rewarded video, and holds the unlock-all button and the
// hidden press counter that triggers it.
#include <string>

#include "platform/ads/AdListener.hpp"
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"
#include "progression/InventoryCar.hpp"

class DisplayHistory : public skid::Component, public skid::AdListener {
    SKID_COMPONENT(DisplayHistory)

  public:
    // Presses of the hidden button that open every car.
    static constexpr int UnlockCount = 10;
    static constexpr int RewardedVideoCash = 1000;
    static constexpr float CheatMessageSeconds = 3;

    skid::Ref<skid::Text> TotalRaces, LostRaces, WonRaces, CashText;
    skid::Ref<skid::SceneObject> cheatMsg;
    std::string myPlacementId = "rewardedVideo";
    std::string gameId;
    bool testMode = true;
    int times = 0;
    bool isUnlocked = false;
    // Optional: the catalogue whose cars UnlockAll opens besides cars 1 to 4.
    skid::DataRef<InventoryCar> inventoryItemCar;

    DisplayHistory();
    void describe(skid::Fields& f) override;
    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;

    void InitKeys();
    void ShowRewardVideo();
    void UnlockAll();
    void Cheat();
    skid::TimedSequence showMsg();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, skid::ShowResult result) override;
};
