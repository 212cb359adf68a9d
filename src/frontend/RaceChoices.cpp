#include "frontend/RaceChoices.hpp"

#include "platform/storage/SettingsStore.hpp"

int RaceChoices::carChoosers(const skid::SettingsStore& settings) {
    return settings.getInt(kPlayersKey) == 2 && settings.getString(kModeKey) != "TimeTrial" ? 2 : 1;
}

std::string RaceChoices::carKey(int slot) {
    return "Player_" + std::to_string(slot) + "_CarLastSelection";
}

std::string RaceChoices::carNameKey(int slot) {
    return "Player_" + std::to_string(slot) + "_Car";
}

void RaceChoices::store(skid::SettingsStore& settings) const {
    settings.setString(kModeKey, mode);
    settings.setInt(kPlayersKey, players);
    settings.setInt(kDifficultyKey, difficulty);
    for (int i = 0; i < kSlots; ++i) {
        settings.setInt(carKey(i), cars[i]);
        if (!carNames[i].empty())
            settings.setString(carNameKey(i), carNames[i]);
    }
    settings.setInt(kTrackKey, trackIndex);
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
