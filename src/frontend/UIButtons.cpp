/*
 * Runs the track page's buttons: stepping through the track table, locks, ads, difficulty and
 * loading the chosen track. The table and its selected index belong to the MainMenu found by name
 * in onCreate; without it, stepping does nothing. A play press starts AsynchronousLoad when b_lock
 * is down, and otherwise goes to Unlock_A_Lock, which loads or shows an ad. A finished rewarded ad
 * returns through HandleShowResult to F_Reward, which opens the track but leaves loading it to
 * another press.
 */
#include "frontend/UIButtons.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdService.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Picture.hpp"

UIButtons::UIButtons() {
    registerMessage("LastScene", &UIButtons::LastScene);
    registerMessage("NextScene", &UIButtons::NextScene);
    registerMessage("LoadASceneWhenPlayIsPressed_MainMenu", &UIButtons::LoadASceneWhenPlayIsPressed_MainMenu);
    registerMessage("Unlock_A_Lock", &UIButtons::Unlock_A_Lock);
    registerMessage("ShowRewardedAd", &UIButtons::ShowRewardedAd);
    registerMessage("ShowDefaultAd", &UIButtons::ShowDefaultAd);
    registerMessage("F_Reward", &UIButtons::F_Reward);
    registerMessage("UnlockIfNo_Ads", &UIButtons::UnlockIfNo_Ads);
    registerMessage("chooseDifficulty", &UIButtons::chooseDifficulty);
    registerMessage("UIButtonUpdateLeaderboardSystem", &UIButtons::UIButtonUpdateLeaderboardSystem);
    registerMessage("F_QuitGame", &UIButtons::F_QuitGame);
    // Registered as a sequence because it spans several frames; startSequence finds it by this
    // name.
    registerSequence("AsynchronousLoad", &UIButtons::AsynchronousLoad);
}

void UIButtons::describe(skid::Fields& f) {
    f("RewardsAds", RewardsAds)("LoadingText", LoadingText)("S_CurrentBackground", S_CurrentBackground)(
        "TextTableName", TextTableName)("b_lock", b_lock)("TextDifficulty", TextDifficulty)("menuManager",
                                                                                            menuManager);
}

std::string UIButtons::difficultyName(int difficulty) {
    static const char* const names[] = {"Easy", "Medium", "Expert"};
    // Out of range gives an empty text, which onCreate takes as the sign to leave the label alone.
    return difficulty >= 0 && difficulty < 3 ? names[difficulty] : std::string();
}

std::string UIButtons::loadingText(float loaderProgress) {
    // Progress waits at kLoadedButNotActivated until the scene may activate, so it is rescaled to
    // let the text reach 100%; half of that value reads "Loading 50%".
    const float progress = std::clamp(loaderProgress / kLoadedButNotActivated, 0.0f, 1.0f);
    return "Loading " + std::to_string(std::lround(progress * 100)) + "%";
}

void UIButtons::onCreate() {
    // Scenes load on the main thread here, so there is no loading thread whose priority to lower.
    if (skid::SceneObject* table = scene().find("ScrollMenu_Manager"))
        obj_MainMenu = table->getComponent<MainMenu>();
    showLock();
    if (TextDifficulty && context().store) {
        const std::string name = difficultyName(context().store->getInt(kDifficultyKey));
        if (!name.empty())
            TextDifficulty->text = name;
    }
}

void UIButtons::onStart() {
    // showLock writes the flag of the UIButtons on TrackSelection, which need not be this one, so
    // each instance also lowers its own here. This step never raises it.
    if (obj_MainMenu && obj_MainMenu->ButtonLock && obj_MainMenu->isUnlocked(selected()))
        b_lock = false;
}

void UIButtons::showLock() {
    if (!obj_MainMenu)
        return;
    skid::SceneObject* holder = scene().find("TrackSelection");
    UIButtons* trackSelection = holder ? holder->getComponent<UIButtons>() : nullptr;
    // Without a ButtonLock this is false and b_lock goes up even for an open track. Play still
    // works, because Unlock_A_Lock loads at once when there is no ButtonLock.
    const bool open = obj_MainMenu->ButtonLock && obj_MainMenu->isUnlocked(selected());
    if (obj_MainMenu->ButtonLock)
        obj_MainMenu->ButtonLock->setActive(!open);
    if (trackSelection)
        trackSelection->b_lock = !open;
}

void UIButtons::NextScene() {
    MainMenu* table = obj_MainMenu.get();
    if (!table || table->trackCount() == 0)
        return;
    const int n = table->trackCount();
    // Not wrapped yet. With 5 tracks and track 4 selected, c is 5: the three slots show 4, 0 and
    // 1, and CurrentScene becomes 0.
    const int c = table->CurrentScene + 1;
    table->showThumbnail((c - 1) % n, table->S_LastScene.get());
    table->showThumbnail(c % n, table->S_CurrentScene.get());
    table->showThumbnail((c + 1) % n, table->S_NextScene.get());
    table->CurrentScene = c % n;
    showSelectedTrack();
}

void UIButtons::LastScene() {
    MainMenu* table = obj_MainMenu.get();
    if (!table || table->trackCount() == 0)
        return;
    const int n = table->trackCount();
    // With 5 tracks and track 0 selected, c wraps to 4 and the slots show 3, 4 and 0. The left
    // neighbour of track 0 needs its own case below, since (0 - 1) % 5 is -1 in C++.
    int c = table->CurrentScene - 1;
    if (c < 0)
        c = n - 1;
    table->showThumbnail(c == 0 ? n - 1 : (c - 1) % n, table->S_LastScene.get());
    table->showThumbnail(c % n, table->S_CurrentScene.get());
    table->showThumbnail((c + 1) % n, table->S_NextScene.get());
    table->CurrentScene = c;
    showSelectedTrack();
}

// Call only with obj_MainMenu set and CurrentScene already updated, as both stepping methods do:
// the table is dereferenced without a test, and the name, background and stored index all follow
// from CurrentScene.
void UIButtons::showSelectedTrack() {
    MainMenu& table = *obj_MainMenu;
    const int c = table.CurrentScene;
    showLock();
    if (S_CurrentBackground)
        table.showBackground(c, *S_CurrentBackground);
    // TableName may be shorter than the track list; the previous name then stays on display.
    if (TextTableName && c < static_cast<int>(table.TableName.size()))
        TextTableName->text = table.TableName[c];
    if (context().store)
        context().store->setInt(MainMenu::kLastTableKey, c);
}

void UIButtons::LoadASceneWhenPlayIsPressed_MainMenu() {
    if (b_lock)
        Unlock_A_Lock();
    else
        startSequence("AsynchronousLoad");
}

void UIButtons::Unlock_A_Lock() {
    MainMenu* table = obj_MainMenu.get();
    if (!table) {
        startSequence("AsynchronousLoad");
        return;
    }
    const int c = selected();
    if (table->TextTableName && c < static_cast<int>(table->TableName.size()))
        table->TextTableName->text = table->TableName[c];
    // The order decides the outcome: a menu without a lock button, or a track already open, loads
    // without an ad. Only for a locked track does RewardsAds choose between the ad that can unlock
    // it and the default one, which is shown without a result handler and so grants nothing.
    if (!table->ButtonLock)
        startSequence("AsynchronousLoad");
    else if (table->isUnlocked(c))
        startSequence("AsynchronousLoad");
    else if (RewardsAds)
        ShowRewardedAd();
    else
        ShowDefaultAd();
}

void UIButtons::ShowRewardedAd() {
    const std::string placement(skid::AdService::kRewardedPlacement);
    skid::AdService* ads = context().ads;
    // When no ad is ready the press ends here, with the track still locked and nothing loading.
    if (!ads || !ads->isReady(placement)) {
        skid::Log::warning("Ads not ready for placement '" + placement + "'");
        return;
    }
    skid::Ref<UIButtons> self = this;
    ads->show(placement, [self](skid::ShowResult result) {
        // The menu may have closed while the ad showed.
        if (self)
            self->HandleShowResult(result);
    });
}

void UIButtons::ShowDefaultAd() {
    skid::AdService* ads = context().ads;
    if (!ads || !ads->isReady()) {
        skid::Log::warning("Ads not ready for default placement");
        return;
    }
    ads->show();
}

// Only an ad watched to its end unlocks the track; the other results are just logged.
void UIButtons::HandleShowResult(skid::ShowResult result) {
    switch (result) {
        case skid::ShowResult::Finished:
            skid::Log::debug("The ad was successfully shown.");
            F_Reward();
            break;
        case skid::ShowResult::Skipped:
            skid::Log::debug("The ad was skipped before reaching the end.");
            break;
        case skid::ShowResult::Failed:
            skid::Log::error("The ad failed to be shown.");
            break;
    }
}

void UIButtons::F_Reward() {
    MainMenu* table = obj_MainMenu.get();
    const int c = selected();
    if (!table || c >= table->trackCount())
        return;
    // The stored key is what later visits to the menu can read; the flag, the lock button and
    // UnlockOrLock below bring the open menu in line with it at once.
    if (context().store)
        context().store->setString(MainMenu::lockKey(table->SceneName[c]), "Unlocked");
    b_lock = false;
    if (table->ButtonLock)
        table->ButtonLock->setActive(false);
    // This list has its own bound because it may be shorter than the track list tested above.
    if (c < static_cast<int>(table->UnlockOrLock.size()))
        table->UnlockOrLock[c] = true;
}

void UIButtons::UnlockIfNo_Ads() {
    skid::Log::info("Script your code to unlock this Scene");
}

void UIButtons::chooseDifficulty() {
    skid::SettingsStore* store = context().store;
    if (!store)
        return;
    // Kept inside 0..2 even from a negative stored value, which the race would index with.
    const int next = store->hasKey(kDifficultyKey) ? ((store->getInt(kDifficultyKey) + 1) % 3 + 3) % 3 : 0;
    // A stored 2 wraps to 0, and a stored -5 gives (-1 + 3) % 3 = 2. With no key yet, the first
    // press stores 0.
    store->setInt(kDifficultyKey, next);
    if (TextDifficulty)
        TextDifficulty->text = difficultyName(next);
}

skid::TimedSequence UIButtons::AsynchronousLoad() {
    // Remembered first, because the page change overwrites CurrentPage, and needed to return if
    // the load fails; -1 means there is no page manager.
    const int pageBefore = menuManager ? menuManager->CurrentPage : -1;
    if (menuManager)
        menuManager->GoToOtherPageWithHisNumber(kLoadingPage);
    // Lets the frame with the loading page finish before the load starts to occupy the main
    // thread.
    co_await skid::endOfFrame();
    skid::SceneLoader* loader = context().loader;
    MainMenu* table = obj_MainMenu.get();
    const int c = selected();
    if (!loader || !table || c >= table->trackCount()) {
        skid::Log::error("Zorvel : No track to load: check ScrollMenu_Manager's SceneName list");
        co_return;
    }
    // A copy, since the name is still needed after the waits below, when the table may be gone.
    const std::string sceneName = table->SceneName[c];
    std::shared_ptr<skid::AsyncSceneLoad> load = loader->loadSceneAsync(sceneName);
    // Holding activation back lets the text show the progress up to its end; the loop must then
    // allow it, or the loaded track would go on waiting.
    if (load)
        load->setAllowSceneActivation(false);
    while (load && !load->isDone()) {
        if (LoadingText)
            LoadingText->text = loadingText(load->progress());
        // The exact comparison relies on the loader reporting this very constant while it waits
        // for activation.
        if (load->progress() == kLoadedButNotActivated)
            load->setAllowSceneActivation(true);
        co_await skid::nextFrame();
    }
    if (!load || load->failed()) {
        // The player gets the page back rather than a loading page that never ends.
        skid::Log::error("Zorvel : The track '" + sceneName + "' could not be loaded; pick another one");
        if (menuManager && pageBefore >= 0)
            menuManager->GoToOtherPageWithHisNumber(pageBefore);
    }
}

void UIButtons::UIButtonUpdateLeaderboardSystem() {
    // By message, as a control would: the board registers UpdateLeaderboard as one of its operations.
    if (skid::SceneObject* board = scene().find("LeaderboardSystem"))
        scene().sendMessage(*board, "UpdateLeaderboard");
}

void UIButtons::F_QuitGame() {
    if (skid::Application* app = context().app)
        app->quit();
}
