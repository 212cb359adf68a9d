#pragma once
// What the front end hands to a track scene through the settings store: mode, players, CPU
// difficulty, each slot's car and the track's index in the menu's table.
#include <array>
#include <string>

namespace skid {
class SettingsStore;
}

struct RaceChoices {
    static constexpr int kSlots = 4;
    // The stored keys; the track scene's race manager reads the same ones.
    static constexpr const char* kModeKey = "Which_GameMode";
    static constexpr const char* kPlayersKey = "HowManyPlayers";
    static constexpr const char* kDifficultyKey = "DifficultyChoise";
    static constexpr const char* kTrackKey = "LastTableLoaded";

    std::string mode = "Arcade";               // "Arcade" or "TimeTrial"
    int players = 1;                           // human players, 1 or 2
    int difficulty = 0;                        // 0 Easy, 1 Medium, 2 Expert
    std::array<int, kSlots> cars{0, 1, 2, 3};  // index into each slot's car catalogue
    std::array<std::string, kSlots> carNames;  // those cars' model names; empty: not stored
    int trackIndex = 0;                        // build number minus the title and menu scenes

    // The keys as the menu writes them; the track scene reads them when it opens.
    void store(skid::SettingsStore& settings) const;
    // The stored choices; absent keys keep this object's values.
    void load(const skid::SettingsStore& settings);
    // Humans who pick a car on the car page: player 2 only in a two-player Arcade race, since a time
    // trial is a lone run whatever the stored number of players says.
    static int carChoosers(const skid::SettingsStore& settings);
    static std::string carKey(int slot);
    static std::string carNameKey(int slot);
};

// Tracks follow the title (0) and the menu (1) in the build order.
inline constexpr int kFirstTrackBuildIndex = 2;
