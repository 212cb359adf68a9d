#pragma once
// The shipped game racing on Track_Harbour as the race benchmark runs it (Arcade, one player,
// headless at one frame per fixed step, nothing drawn, past the countdown), for the yardsticks to
// be read off, and for the race benchmark itself.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/app/GameApp.hpp"

struct HarbourRace {
    std::unique_ptr<skid::GameApp> game;
    skid::Scene* scene = nullptr;
    float framesPerStep = 1;  // rendered frames per fixed step so far
};

// Empty when the game did not start or the track did not open.
std::optional<HarbourRace> startHarbourRace(const std::filesystem::path& dataDir);
