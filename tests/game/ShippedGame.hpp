#pragma once
// A headless game over the shipped assets, its settings in `dataDir`: for tests that race the real
// tracks and cars. A longer frame time draws fewer frames of the same race (window tests).
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/GameTypes.hpp"
#include "frontend/RaceChoices.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/storage/SettingsStore.hpp"

inline std::unique_ptr<skid::GameApp> makeShippedGame(const std::filesystem::path& dataDir,
                                                      bool headless = true, float frameTime = 1.0f / 60.0f) {
    skid::LaunchOptions options;
    options.dataDir = dataDir.string();
    options.assetsDir = std::filesystem::path(SKID_SOURCE_DIR) / "assets";
    options.headless = headless;
    options.offscreenAllowed = !headless;
    options.headlessFrameTime = frameTime;
    auto game = std::make_unique<skid::GameApp>(options, registerGameTypes);
    if (!game->start())
        return nullptr;
    return game;
}

// The shipped game in a real window (for window tests), sounding through OpenAL Soft's silent device
// so that every machine opens the same one.
inline std::unique_ptr<skid::GameApp> makeWindowedGame(const std::filesystem::path& dataDir,
                                                       float frameTime = 1.0f / 60.0f) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    return makeShippedGame(dataDir, false, frameTime);
}

// Stores the front end's choices and opens `track` with them, as the menu's play button does;
// returns the track scene after its first frame, or nullptr when it did not open.
inline skid::Scene* openShippedTrack(skid::GameApp& game, const RaceChoices& choices, const char* track) {
    choices.store(game.store());
    if (!game.loader().loadScene(track))
        return nullptr;
    game.runFrame(0);  // the switch happens at the end of a frame
    return game.loader().activeScene();
}
