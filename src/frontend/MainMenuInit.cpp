/*
 * Picks the menu's opening page and first selected button by whether a race was just left, then
 * shows the leaderboard or the difficulty objects to match the stored mode.
 */
#include "frontend/MainMenuInit.hpp"

#include "frontend/OptionalObjects.hpp"
#include "frontend/RaceChoices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/SceneObject.hpp"
#include "platform/storage/SettingsStore.hpp"

MainMenuInit::MainMenuInit() {
    registerMessage("ShowObjectsOfTheGameMode", &MainMenuInit::ShowObjectsOfTheGameMode);
}

void MainMenuInit::describe(skid::Fields& f) {
    f("menuManager", menuManager)("eventSystem", eventSystem)("Case01_FirstSelected", Case01_FirstSelected)(
        "Case02_FirstSelected", Case02_FirstSelected)("leaderboard", leaderboard)(
        "leaderboardShadow", leaderboardShadow)("difficulty_01", difficulty_01)(
        "difficulty_02", difficulty_02)("difficulty_03", difficulty_03)("difficulty_04", difficulty_04);
}

void MainMenuInit::onCreate() {
    skid::SettingsStore* store = context().store;
    // Read before the reset below; the page and the selected button both depend on it.
    const bool afterRace = store && store->getInt("WeAreOnTrack") == 1;
    if (menuManager)
        menuManager->GoToOtherPageWithHisNumber(afterRace ? kAfterRacePage : kFirstPage);
    if (eventSystem)
        eventSystem->setSelected((afterRace ? Case01_FirstSelected : Case02_FirstSelected).get());
    if (store)
        store->setInt("WeAreOnTrack", 0);
    ShowObjectsOfTheGameMode();
}

void MainMenuInit::ShowObjectsOfTheGameMode() {
    // Another mode, or no store, counts as not a time trial: the difficulty objects show and the
    // leaderboard hides.
    const bool timeTrial =
        context().store && context().store->getString(RaceChoices::kModeKey) == "TimeTrial";
    showIfSet(leaderboard, timeTrial);
    showIfSet(leaderboardShadow, timeTrial);
    for (auto* d : {&difficulty_01, &difficulty_02, &difficulty_03, &difficulty_04})
        showIfSet(*d, !timeTrial);
}
