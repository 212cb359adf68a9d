/*
 * Keeps a working copy of the race choices that the buttons edit in memory, and writes it to the
 * settings store only when a track is started. Opening the page loads the stored values over the
 * defaults; each later change alters one field and redraws the summary text. Choices made here are
 * lost if the page closes before PlayTrack.
 */
#include "frontend/MenuPlaceholder.hpp"

#include <algorithm>

#include "platform/app/SceneLoader.hpp"
#include "platform/engine/EngineContext.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"

MenuPlaceholder::MenuPlaceholder() {
    registerMessage("SetMode", &MenuPlaceholder::SetMode);
    registerMessage("SetPlayers", &MenuPlaceholder::SetPlayers);
    registerMessage("SetDifficulty", &MenuPlaceholder::SetDifficulty);
    registerMessage("NextCar", &MenuPlaceholder::NextCar);
    registerMessage("PlayTrack", &MenuPlaceholder::PlayTrack);
}

void MenuPlaceholder::describe(skid::Fields& f) {
    f("txt_Choices", txt_Choices)("carNames", carNames)("difficultyNames", difficultyNames);
}

void MenuPlaceholder::onStart() {
    if (skid::SettingsStore* store = context().store) {
        choices_.load(*store);
        // Coming back from a race is not something this page shows.
        store->setInt("WeAreOnTrack", 0);
    }
    refresh();
}

void MenuPlaceholder::SetMode(std::string mode) {
    if (mode != "Arcade" && mode != "TimeTrial") {
        skid::Log::warning("MenuPlaceholder: unknown mode '" + mode + "'");
        return;
    }
    choices_.mode = std::move(mode);
    refresh();
}

void MenuPlaceholder::SetPlayers(int players) {
    // Numbers outside the range are pulled to its nearest end: 0 becomes 1 and 5 becomes 2.
    choices_.players = std::clamp(players, 1, 2);
    refresh();
}

void MenuPlaceholder::SetDifficulty(int difficulty) {
    choices_.difficulty = std::clamp(difficulty, 0, 2);
    refresh();
}

void MenuPlaceholder::NextCar() {
    // At least 1, so an empty name list cannot cause a remainder by zero and leaves car 0 chosen.
    // With three names, car 2 moves on to (2 + 1) % 3 = 0.
    const int count = std::max<int>(1, static_cast<int>(carNames.size()));
    choices_.cars[0] = (choices_.cars[0] + 1) % count;
    refresh();
}

void MenuPlaceholder::PlayTrack(int trackIndex) {
    choices_.trackIndex = trackIndex;
    // Stored before the load is requested, since the track scene reads the choices when it opens.
    if (skid::SettingsStore* store = context().store)
        choices_.store(*store);
    if (txt_Choices)
        txt_Choices->text = "Loading...";
    if (skid::SceneLoader* loader = context().loader) {
        // A background load would wait for an activation nobody gives; the real menu shows progress.
        if (!loader->loadScene(kFirstTrackBuildIndex + trackIndex))
            skid::Log::error("MenuPlaceholder: no track with index " + std::to_string(trackIndex));
    }
}

void MenuPlaceholder::refresh() {
    if (!txt_Choices)
        return;
    const int car = choices_.cars[0];
    // Loaded values are not clamped, so the index may lie outside the names; car 7 among three
    // names is shown as "7". The difficulty below is treated the same way.
    const std::string carName =
        car >= 0 && car < static_cast<int>(carNames.size()) ? carNames[car] : std::to_string(car);
    const int d = choices_.difficulty;
    const std::string difficulty =
        d >= 0 && d < static_cast<int>(difficultyNames.size()) ? difficultyNames[d] : std::to_string(d);
    txt_Choices->text = choices_.mode + "   " + std::to_string(choices_.players) +
                        (choices_.players == 1 ? " player" : " players") + "   " + difficulty + "   " +
                        carName;
}
