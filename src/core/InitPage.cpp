/*
 * Keeps the title page up for WaitDuration and then opens the menu. onCreate does the optional
 * erase and starts the sequence under the name the constructor registered, so the two strings must
 * match. The sequence then sets the track flag and asks for the menu scene.
 */
#include "core/InitPage.hpp"

#include "platform/app/SceneLoader.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"

InitPage::InitPage() {
    registerSequence("F_WaitBeforeLaunchingGame", &InitPage::F_WaitBeforeLaunchingGame);
}

void InitPage::describe(skid::Fields& f) {
    f("WaitDuration", WaitDuration)("ForceSettingsInitialization", ForceSettingsInitialization);
}

void InitPage::onCreate() {
    if (ForceSettingsInitialization) {
        if (skid::SettingsStore* store = context().store) {
            skid::Log::info("Title page: every stored setting is erased");
            store->deleteAll();
        }
    }
    // Started after the erase, so the WeAreOnTrack value written at the end of the wait is not
    // wiped with the old settings.
    startSequence("F_WaitBeforeLaunchingGame");
}

skid::TimedSequence InitPage::F_WaitBeforeLaunchingGame() {
    co_await skid::seconds(WaitDuration);
    if (skid::SettingsStore* store = context().store)
        store->setInt("WeAreOnTrack", 0);
    if (skid::SceneLoader* loader = context().loader) {
        if (!loader->loadScene(kMenuBuildIndex))
            skid::Log::error("Zorvel : The build order has no scene number 1 (the menu)");
    } else {
        skid::Log::warning("Title page: no scene loader, the menu is not opened");
    }
}
