#pragma once
// What components reach through their scene: the clocks and the services of the running game.
// The application owns the services; a headless run or a test fills in what it needs.
#include <cstdint>

namespace skid {

class AdService;
class Application;
class AssetLibrary;
class AudioDevice;
class InputDevices;
class Random;
class Renderer;
class SceneLoader;
class SettingsStore;
class SpriteLibrary;

struct GameTime {
    float frameTime = 1.0f / 60.0f;  // duration of the current rendered frame, game time
    float fixedStep = 0.02f;
    double time = 0;  // game seconds since start; never scaled, runs during pause
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;

    // The frame time, or the fixed step inside physics steps and their trigger and contact hooks.
    float deltaTime() const { return inFixedStep ? fixedStep : frameTime; }
};

class EngineContext {
  public:
    GameTime time;
    Random* random = nullptr;
    InputDevices* input = nullptr;
    AudioDevice* audio = nullptr;
    Renderer* renderer = nullptr;
    SettingsStore* store = nullptr;
    SceneLoader* loader = nullptr;
    Application* app = nullptr;
    AdService* ads = nullptr;
    AssetLibrary* assets = nullptr;
    SpriteLibrary* sprites = nullptr;
};

}  // namespace skid
