#pragma once
// The composition root of a running game: it opens the services (store, devices, audio, renderer,
// ads), the assets and the scene loader, fills the engine context, and drives the main loop, either
// in a window with measured frame times or headless with a fixed frame time (deterministic).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/FrameLoop.hpp"

namespace skid {

class AdService;
class Application;
class AudioDevice;
class AssetLibrary;
class ComponentRegistry;
class InputDevices;
class Random;
class Renderer;
class SceneLoader;
class ScriptedInput;
class SdlInput;
class SettingsStore;
class SpriteLibrary;

struct LaunchOptions {
    std::optional<std::string> dataDir;
    std::filesystem::path assetsDir;
    std::uint64_t seed = 1;
    bool headless = false;
    // Tools that read pixels back (screenshots) may render into SDL's invisible offscreen window.
    bool offscreenAllowed = false;
    // Settings kept in memory for the run, no file opened or made (commands that only read content).
    bool settingsInMemory = false;
    float headlessFrameTime = 1.0f / 60.0f;
};

struct RunStats {
    std::uint64_t frames = 0;
    std::uint64_t fixedSteps = 0;
    double simSeconds = 0;
    double wallSeconds = 0;
};

class GameApp {
  public:
    using TypeRegistration = std::function<void(ComponentRegistry&)>;

    GameApp(LaunchOptions options, TypeRegistration registerTypes);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Opens every service; false (with a log line saying what to do) when the assets are unusable.
    bool start();

    EngineContext& context() { return context_; }
    SceneLoader& loader() { return *loader_; }
    AssetLibrary& assets() { return *assets_; }
    InputDevices& input() { return *input_; }
    SettingsStore& store() { return *store_; }
    Application& application() { return *application_; }

    // Input made in code, fed at every frame after the platform's own events and before anything
    // reads the devices (tests, demos, a soak's input storm); empty to stop.
    using InputFeed = std::function<void(InputDevices&)>;
    void setInputFeed(InputFeed feed) { inputFeed_ = std::move(feed); }
    // A timeline as the feed; null stops it. Not owned.
    void setScriptedInput(ScriptedInput* script);

    // One frame of the running scene, then the loader's switches. False when there is no scene.
    bool runFrame(float frameTime);
    enum class Pace { Unpaced, RealTime };
    // Frames of the fixed headless frame time (deterministic, in a window too) until `done` answers
    // true, the application quits or `maxFrames` have run. RealTime waits so that each frame takes
    // its frame time of wall clock.
    RunStats runHeadless(std::uint64_t maxFrames, const std::function<bool()>& done = {},
                         Pace pace = Pace::Unpaced);
    // The frame time runHeadless runs at: the launch options' until set here.
    float headlessFrameTime() const { return options_.headlessFrameTime; }
    void setHeadlessFrameTime(float seconds) { options_.headlessFrameTime = seconds; }
    // The windowed game: measured frame times until the player quits. Returns the exit code.
    int runWindowed();
    bool isHeadless() const;
    Renderer& renderer() { return *renderer_; }
    AdService& ads() { return *ads_; }

  private:
    void pumpEvents();
    void sceneChanged();

    LaunchOptions options_;
    TypeRegistration registerTypes_;
    EngineContext context_;
    FrameLoop loop_{context_};
    std::unique_ptr<Random> random_;
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<InputDevices> input_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<SdlInput> sdlInput_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<SceneLoader> loader_;
    std::uint64_t fixedSteps_ = 0;
    InputFeed inputFeed_;
};

}  // namespace skid
