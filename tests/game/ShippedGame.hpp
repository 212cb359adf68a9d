#pragma once
// A headless game over the shipped assets, its settings in `dataDir`: for tests that race the real
// tracks and cars.
#include <filesystem>
#include <memory>

#include "core/GameTypes.hpp"
#include "platform/app/GameApp.hpp"

inline std::unique_ptr<skid::GameApp> makeShippedGame(const std::filesystem::path& dataDir,
                                                      bool headless = true) {
    skid::LaunchOptions options;
    options.dataDir = dataDir.string();
    options.assetsDir = std::filesystem::path(SKID_SOURCE_DIR) / "assets";
    options.headless = headless;
    options.offscreenAllowed = !headless;
    auto game = std::make_unique<skid::GameApp>(options, registerGameTypes);
    if (!game->start())
        return nullptr;
    return game;
}
