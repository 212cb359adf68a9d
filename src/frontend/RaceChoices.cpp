/*
 * Converts one race's choices between the struct and the settings store, with fixed keys plus
 * numbered keys for the car slots. Storing gathers the values into one batch, while loading takes
 * what is stored without checking its range. Car names go one way: they are written when not
 * empty, and load does not read them back.
 */
#include "frontend/RaceChoices.hpp"

#include <utility>
#include <vector>

#include "platform/storage/SettingsStore.hpp"

int RaceChoices::carChoosers(const skid::SettingsStore& settings) {
    // Two players in Arcade give 2; two players in TimeTrial give 1, and so does a single player
    // in either mode.
    return settings.getInt(kPlayersKey) == 2 && settings.getString(kModeKey) != "TimeTrial" ? 2 : 1;
}

// Slots count from 0, so the first one uses "Player_0_CarLastSelection".
std::string RaceChoices::carKey(int slot) {
    return "Player_" + std::to_string(slot) + "_CarLastSelection";
}

std::string RaceChoices::carNameKey(int slot) {
    return "Player_" + std::to_string(slot) + "_Car";
}

void RaceChoices::store(skid::SettingsStore& settings) const {
    // One race's choices in one write: they only make sense together, and one commit takes the file's
    // locks once instead of once per key.
    std::vector<std::pair<std::string, skid::SettingValue>> values = {
        {kModeKey, mode}, {kPlayersKey, players}, {kDifficultyKey, difficulty}};
    for (int i = 0; i < kSlots; ++i) {
        values.emplace_back(carKey(i), cars[i]);
        if (!carNames[i].empty())
            values.emplace_back(carNameKey(i), carNames[i]);
    }
    values.emplace_back(kTrackKey, trackIndex);
    settings.setAll(values);
}

void RaceChoices::load(const skid::SettingsStore& settings) {
    if (settings.hasKey(kModeKey))
        mode = settings.getString(kModeKey);
    if (settings.hasKey(kPlayersKey))
        players = settings.getInt(kPlayersKey);
    if (settings.hasKey(kDifficultyKey))
        difficulty = settings.getInt(kDifficultyKey);
    for (int i = 0; i < kSlots; ++i) {
        if (settings.hasKey(carKey(i)))
            cars[i] = settings.getInt(carKey(i));
    }
    if (settings.hasKey(kTrackKey))
        trackIndex = settings.getInt(kTrackKey);
}
