/*
 * Turns the text arguments of the menu's buttons into the stored player count and game mode,
 * through two operations registered by name. Opening the menu fills in only the keys that are
 * absent, so an earlier choice survives. An accepted choice is written first and the choice marks
 * are refreshed after it.
 */
#include "frontend/MainMenuManageChooses.hpp"

#include "frontend/ChoiceMark.hpp"
#include "frontend/RaceChoices.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/storage/SettingsStore.hpp"

MainMenuManageChooses::MainMenuManageChooses() {
    registerMessage("Choose_Solo_Or_Multi", &MainMenuManageChooses::Choose_Solo_Or_Multi);
    registerMessage("Choose_GameMode", &MainMenuManageChooses::Choose_GameMode);
}

void MainMenuManageChooses::onCreate() {
    skid::SettingsStore* store = context().store;
    if (!store)
        return;
    if (!store->hasKey(RaceChoices::kModeKey))
        store->setString(RaceChoices::kModeKey, "Arcade");
    if (!store->hasKey(RaceChoices::kPlayersKey))
        store->setInt(RaceChoices::kPlayersKey, 1);
}

void MainMenuManageChooses::Choose_Solo_Or_Multi(std::string newMode) {
    skid::SettingsStore* store = context().store;
    if (!store)
        return;
    // The text is matched exactly, case included: "Multi" stores 2, while "multi" leaves both the
    // store and the marks as they were.
    if (newMode == "Solo")
        store->setInt(RaceChoices::kPlayersKey, 1);
    else if (newMode == "Multi")
        store->setInt(RaceChoices::kPlayersKey, 2);
    else
        return;
    ChoiceMark::refreshAll(scene());
}

void MainMenuManageChooses::Choose_GameMode(std::string newMode) {
    skid::SettingsStore* store = context().store;
    if (!store || (newMode != "Arcade" && newMode != "TimeTrial"))
        return;
    store->setString(RaceChoices::kModeKey, newMode);
    ChoiceMark::refreshAll(scene());
}
