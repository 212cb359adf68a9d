#pragma once
// The buttons of the menu's track page and a few others: the track carousel, play with its lock and
// rewarded advertisement, the loading of the chosen track with a progress text, the difficulty
// button, the leaderboard refresh and quit. The instance on the object "TrackSelection" holds the
// lock state of the selected track for the play button.
#include <string>

#include "frontend/MainMenu.hpp"
#include "frontend/Menu_Manager.hpp"
#include "platform/ads/ShowResult.hpp"
#include "platform/engine/Component.hpp"
#include "platform/ui/Text.hpp"

class UIButtons : public skid::Component {
    SKID_COMPONENT(UIButtons)
  public:
    static constexpr int kLoadingPage = 9;
    static constexpr const char* kDifficultyKey = "DifficultyChoise";
    static constexpr float kLoadedButNotActivated = 0.9f;

    // Found on "ScrollMenu_Manager" when created.
    skid::Ref<MainMenu> obj_MainMenu;
    bool RewardsAds = true;
    skid::Ref<skid::Text> LoadingText;
    skid::Ref<skid::SceneObject> S_CurrentBackground;
    skid::Ref<skid::Text> TextTableName;
    bool b_lock = true;
    skid::Ref<skid::Text> TextDifficulty;
    skid::Ref<Menu_Manager> menuManager;

    UIButtons();
    void describe(skid::Fields& f) override;
    void onCreate() override;
    void onStart() override;

    void LastScene();
    void NextScene();
    void LoadASceneWhenPlayIsPressed_MainMenu();
    void Unlock_A_Lock();
    void ShowRewardedAd();
    void ShowDefaultAd();
    void HandleShowResult(skid::ShowResult result);
    void F_Reward();
    void UnlockIfNo_Ads();
    void chooseDifficulty();
    skid::TimedSequence AsynchronousLoad();
    void UIButtonUpdateLeaderboardSystem();
    void F_QuitGame();

    // "Easy", "Medium", "Expert"; empty for any other value.
    static std::string difficultyName(int difficulty);
    // "Loading 42%" for a scene loader progress of 0.378: the loader stops at 0.9 until activation.
    static std::string loadingText(float loaderProgress);

  private:
    int selected() const { return obj_MainMenu ? obj_MainMenu->CurrentScene : 0; }
    void showLock();
    void showSelectedTrack();
};
