#pragma once
// A headless game over the shipped assets, its settings in `dataDir`: for tests that race the real
// tracks and cars. A longer frame time draws fewer frames of the same race (window tests).
#include <filesystem>
#include <memory>

#include "core/GameTypes.hpp"
#include "platform/app/GameApp.hpp"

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
