// The shipped game's menu as a player drives it, headless, with scripted keys, pad and mouse: title
// to menu, the choices stored, the carousel and its locks, a rewarded video that opens a track, the
// loading page counting to 100, the race, and back to the menu's after-race page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LoadAScene.hpp"
#include "frontend/UIButtons.hpp"
#include "game/scenario/ScriptedShippedGame.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/devices/GamepadLayout.hpp"
#include "platform/devices/ScriptedInput.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/storage/ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/MenuFocus.hpp"
#include "platform/ui/Text.hpp"

namespace scenario_test {
namespace {

using skid::KeyId;
// Drives the menu by scripted input and checks page, focus and stored choices after each step.
// SetUp() goes from the first scene to the menu with advertisements scripted, walk() then plays
// tables of key, expected focus and expected page, and a small component placed in the menu scene
// records the loading texts until a track replaces it. The tests share these helpers but no state,
// since the fixture is built afresh for each one.
constexpr float kDt = 1.0f / 60;

// Writes down every text the loading page shows, once per frame after the loading sequence ran.
class LoadingTextLog : public skid::Component {
    SKID_COMPONENT(LoadingTextLog)
  public:
    skid::Ref<skid::Text> text;
    // Points at the fixture's vector, so the texts are still there once the menu scene and this
    // component are gone. It must be set before the next frame, as it is used without a null
    // check.
    std::vector<std::string>* seen = nullptr;
    void onLateFrame() override {
        // Only changes are kept: ten frames of "Loading 0%" followed by "Loading 100%" give two
        // entries.
        if (text && text->isActiveAndEnabled() && (seen->empty() || seen->back() != text->text))
            seen->push_back(text->text);
    }
};

class MenuScenarioTest : public ScriptedShippedGame {
  protected:
    void SetUp() override {
        ScriptedShippedGame::SetUp();
        // A fatal failure in the base SetUp() returns from that function only; without this check
        // the lines below would go on with a game that may not exist.
        if (HasFatalFailure())
            return;
        ads().setScripted(true);
        ads().scriptReady(skid::AdService::kRewardedPlacement, true);
        ads().scriptReady(skid::AdService::kDefaultPlacement, true);
        ASSERT_TRUE(game->loader().loadScene(0));
        // The opening scene moves on to the menu by itself; the wait ends after at most 300
        // frames.
        runUntil(5, [&] { return game->loader().activeSceneName() == "Menu"; });
        ASSERT_EQ(game->loader().activeSceneName(), "Menu");
        frames(2);
    }
    skid::AdService& ads() { return *game->context().ads; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            game->runFrame(kDt);
    }
    void runUntil(double seconds, const std::function<bool()>& done) {
        game->runHeadless(static_cast<std::uint64_t>(seconds * 60), done);
    }
    void tap(KeyId key) {
        script->tap(script->frame(), key);
        frames(3);
    }
    std::string focused() {
        skid::SceneObject* o = scene().find("EventSystem")->getComponent<skid::MenuFocus>()->selected();
        return o ? o->name() : "none";
    }
    // The one page of the menu that is shown.
    std::string page() {
        // Names are joined with "+", so two pages shown at once give, say, "Page_Main+Page_Mode"
        // and fail a comparison with either. This relies on find() returning null for a hidden
        // page.
        std::string shown;
        for (const char* name : {"Page_Main", "Page_Mode", "Page_AfterRace", "Page_Cars", "Page_Track",
                                 "Page_Options", "Page_Record", "Page_Loading"}) {
            if (scene().find(name))
                shown += (shown.empty() ? "" : "+") + std::string(name);
        }
        return shown.empty() ? "none" : shown;
    }
    // The key to press, then the focused control and the page expected after it.
    struct Step {
        KeyId key;
        const char* focus;
        const char* page;
    };
    // Stops at the first mismatch, since later steps depend on where the focus is, but the calling
    // test carries on. The page is compared first, as a wrong page usually explains a wrong focus.
    void walk(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            tap(s.key);
            ASSERT_EQ(page(), s.page) << "after " << skid::keyName(s.key) << " toward " << s.focus;
            ASSERT_EQ(focused(), s.focus) << "after " << skid::keyName(s.key);
        }
    }
    // Records the loading page's texts from now until the menu is gone.
    void logLoadingTexts() {
        // Call this while the menu is the active scene and before the key that starts loading, or
        // the first text is missed.
        auto& log = scene().createObject("LoadingTextLog").addComponent<LoadingTextLog>();
        log.text = scene().find("TrackSelection")->getComponent<UIButtons>()->LoadingText;
        log.seen = &loadingTexts;
    }
    // Starts from Page_Main with Btn_Play focused and ends on Btn_Play of the track page.
    const std::vector<Step> toTrackPage = {
        {KeyId::Return, "Btn_Next", "Page_Mode"},
        {KeyId::Return, "Btn_P1_Next", "Page_Cars"},
        {KeyId::DownArrow, "Btn_Next", "Page_Cars"},
        {KeyId::Return, "Btn_Play", "Page_Track"},
    };

    std::vector<std::string> loadingTexts;
};

TEST_F(MenuScenarioTest, TitleToMenuToATimeTrialAndBackToTheAfterRacePage) {
    EXPECT_EQ(page(), "Page_Main");
    EXPECT_EQ(focused(), "Btn_Play");
    EXPECT_TRUE(game->store().hasKey("Track_Harbour_Lead")) << "the first opening seeds the boards";
    walk({
        {KeyId::Return, "Btn_Next", "Page_Mode"},
        {KeyId::Escape, "Btn_Play", "Page_Main"},
        {KeyId::Return, "Btn_Next", "Page_Mode"},
        {KeyId::UpArrow, "Btn_TwoPlayers", "Page_Mode"},
        {KeyId::LeftArrow, "Btn_OnePlayer", "Page_Mode"},
        {KeyId::Return, "Btn_OnePlayer", "Page_Mode"},
        {KeyId::UpArrow, "Btn_Arcade", "Page_Mode"},
        {KeyId::RightArrow, "Btn_TimeTrial", "Page_Mode"},
        {KeyId::Return, "Btn_TimeTrial", "Page_Mode"},
        {KeyId::DownArrow, "Btn_TwoPlayers", "Page_Mode"},
        {KeyId::DownArrow, "Btn_Next", "Page_Mode"},
    });
    EXPECT_EQ(game->store().getString("Which_GameMode"), "TimeTrial");
    EXPECT_EQ(game->store().getInt("HowManyPlayers"), 1);
    // The first step is left out because the walk above already ended on Btn_Next of Page_Mode.
    walk(std::vector<Step>(toTrackPage.begin() + 1, toTrackPage.end()));
    walk({
        {KeyId::RightArrow, "Btn_NextTrack", "Page_Track"},
        {KeyId::Return, "Btn_NextTrack", "Page_Track"},
        {KeyId::LeftArrow, "Btn_LastTrack", "Page_Track"},
        {KeyId::Return, "Btn_LastTrack", "Page_Track"},
        {KeyId::DownArrow, "Btn_Play", "Page_Track"},
    });
    // One track forward and one back returns to index 0, the harbour, which is the track loaded
    // next.
    EXPECT_EQ(game->store().getInt("LastTableLoaded"), 0);

    logLoadingTexts();
    tap(KeyId::Return);
    runUntil(5, [&] { return game->loader().activeSceneName() == "Track_Harbour"; });
    ASSERT_EQ(game->loader().activeSceneName(), "Track_Harbour");
    // The whole list is compared, so any text between the two would fail.
    EXPECT_EQ(loadingTexts, (std::vector<std::string>{"Loading 0%", "Loading 100%"}));
    EXPECT_EQ(game->store().getInt("WeAreOnTrack"), 1);

    // A results control loads the menu by its build number.
    frames(30);
    scene().findComponent<LoadAScene>()->LoadASceneWithThisNumber(1);
    runUntil(5, [&] { return game->loader().activeSceneName() == "Menu"; });
    ASSERT_EQ(game->loader().activeSceneName(), "Menu");
    frames(2);
    EXPECT_EQ(page(), "Page_AfterRace");
    EXPECT_EQ(focused(), "Btn_RaceAgain");
    EXPECT_EQ(game->store().getInt("WeAreOnTrack"), 0);
}

TEST_F(MenuScenarioTest, ALockedTrackOpensOnlyWhenItsRewardedVideoIsWatchedToTheEnd) {
    walk(toTrackPage);
    walk(
        {{KeyId::RightArrow, "Btn_NextTrack", "Page_Track"}, {KeyId::Return, "Btn_NextTrack", "Page_Track"}});
    // The pointer is kept because find() would not return the lock once it is hidden, and its
    // state is read again after the reward.
    skid::SceneObject* lock = scene().find("Lock");
    ASSERT_NE(lock, nullptr) << "Citadel Circuit is locked";
    walk({{KeyId::DownArrow, "Btn_Play", "Page_Track"}});

    // Has to exist before the taps whose messages are checked below.
    skid::Log::Capture log;
    ads().scriptReady(skid::AdService::kRewardedPlacement, false);
    tap(KeyId::Return);
    EXPECT_TRUE(log.contains("Ads not ready for placement 'rewardedVideo'"));

    ads().scriptReady(skid::AdService::kRewardedPlacement, true);
    // Neither outcome may unlock the track or leave the page, so focus stays on Btn_Play and the
    // same key can ask again.
    for (skid::ShowResult result : {skid::ShowResult::Skipped, skid::ShowResult::Failed}) {
        SCOPED_TRACE(std::string(skid::showResultName(result)));
        ads().scriptResult(result);
        tap(KeyId::Return);
        EXPECT_NE(game->store().getString("Track_Citadel_Lock"), "Unlocked");
        EXPECT_TRUE(lock->activeSelf());
        EXPECT_EQ(page(), "Page_Track");
    }
    EXPECT_TRUE(log.contains("The ad was skipped before reaching the end."));
    EXPECT_TRUE(log.contains("The ad failed to be shown."));

    ads().scriptResult(skid::ShowResult::Finished);
    tap(KeyId::Return);
    EXPECT_EQ(game->store().getString("Track_Citadel_Lock"), "Unlocked");
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_EQ(page(), "Page_Track") << "the reward opens the track; the next press plays it";

    logLoadingTexts();
    tap(KeyId::Return);
    runUntil(5, [&] { return game->loader().activeSceneName() == "Track_Citadel"; });
    ASSERT_EQ(game->loader().activeSceneName(), "Track_Citadel");
    // front() and back() are undefined on an empty vector, so this has to stop the test first.
    ASSERT_FALSE(loadingTexts.empty());
    EXPECT_EQ(loadingTexts.front(), "Loading 0%");
    EXPECT_EQ(loadingTexts.back(), "Loading 100%");
}

TEST_F(MenuScenarioTest, PadAndMouseMoveTheFocusAndPressButtons) {
    script->connectGamepad(script->frame(), 1, "Pad");
    frames(1);
    // Adds the layout's button number to pad 1's first button, which needs the KeyId values of
    // that pad to be consecutive.
    auto padButton = [](int b) { return static_cast<KeyId>(static_cast<int>(KeyId::Joystick1Button0) + b); };
    walk({
        {padButton(skid::GamepadLayout::kDpadDown), "Btn_Garage", "Page_Main"},
        {padButton(skid::GamepadLayout::kDpadUp), "Btn_Play", "Page_Main"},
        {padButton(skid::GamepadLayout::kSouth), "Btn_Next", "Page_Mode"},
        {padButton(skid::GamepadLayout::kEast), "Btn_Play", "Page_Main"},
    });
    // Pushed for one frame and centred on the next, so the focus makes a single step, from
    // Btn_Play down to Btn_Garage.
    script->axis(script->frame(), "Joystick1Axis2", -1).axis(script->frame() + 1, "Joystick1Axis2", 0);
    frames(3);
    EXPECT_EQ(focused(), "Btn_Garage") << "the stick steps like the d-pad";

    // The Options button, 170 units below the canvas centre, in a 1280x720 window.
    script->click(script->frame(), 640, 360 + 170);
    frames(3);
    EXPECT_EQ(page(), "Page_Options");
}

}  // namespace
}  // namespace scenario_test
