#include "platform/app/GameApp.hpp"

#include <chrono>

#include "platform/app/Application.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/content/ComponentRegistry.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/devices/SdlInput.hpp"
#include "platform/engine/Log.hpp"
#include "platform/math/Random.hpp"
#include "platform/route/RouteCircuit.hpp"
#include "platform/storage/DataDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace skid {

GameApp::GameApp(LaunchOptions options, TypeRegistration registerTypes)
    : options_(std::move(options)), registerTypes_(std::move(registerTypes)) {}

GameApp::~GameApp() {
    // Scenes go before the services their components talk to.
    loader_.reset();
    assets_.reset();
    if (sdlInput_)
        sdlInput_->stop();
}

bool GameApp::start() {
    random_ = std::make_unique<Random>(options_.seed);
    store_ = DataDirectory::openSettingsStore(options_.dataDir);
    input_ = std::make_unique<InputDevices>();
    if (!options_.headless) {
        sdlInput_ = std::make_unique<SdlInput>(*input_);
        if (!sdlInput_->start())
            Log::warning("Gamepads and keyboard events are unavailable");
    }
    AudioOptions audio;
    audio.headless = options_.headless;
    audio_ = std::make_unique<AudioDevice>(audio);
    application_ = std::make_unique<Application>();

    registry_ = std::make_unique<ComponentRegistry>();
    registry_->registerType<RouteCircuit>();
    registry_->registerType<AudioSource>();
    registry_->registerType<AudioListener>();
    if (registerTypes_)
        registerTypes_(*registry_);

    context_.random = random_.get();
    context_.store = store_.get();
    context_.input = input_.get();
    context_.audio = audio_.get();
    context_.app = application_.get();

    if (!std::filesystem::is_directory(options_.assetsDir)) {
        Log::error("No assets folder at '" + options_.assetsDir.string() + "': pass --assets-dir DIR");
        return false;
    }
    assets_ = std::make_unique<AssetLibrary>(context_, *registry_, options_.assetsDir);
    context_.assets = assets_.get();
    LoadErrors order = assets_->loadBuildOrder();
    if (assets_->buildOrder().empty()) {
        Log::error("assets/build.json lists no scenes; the game has nothing to show");
        return false;
    }
    loader_ = std::make_unique<SceneLoader>(*assets_);
    context_.loader = loader_.get();
    return true;
}

bool GameApp::runFrame(float frameTime) {
    Scene* scene = loader_ ? loader_->activeScene() : nullptr;
    if (!scene) {
        if (loader_ && loader_->update())
            loop_.resetAccumulator();
        return loader_ && loader_->activeScene();
    }
    input_->beginFrame(frameTime);
    if (sdlInput_)
        sdlInput_->pumpEvents();
    fixedSteps_ += static_cast<std::uint64_t>(loop_.runFrame(*scene, frameTime));
    if (loader_->update())
        loop_.resetAccumulator();
    return true;
}

RunStats GameApp::runHeadless(std::uint64_t maxFrames, const std::function<bool()>& done) {
    RunStats stats;
    const auto wallStart = std::chrono::steady_clock::now();
    const double simStart = context_.time.time;
    const std::uint64_t stepsStart = fixedSteps_;
    while (stats.frames < maxFrames && !application_->quitRequested()) {
        if (done && done())
            break;
        if (!runFrame(options_.headlessFrameTime))
            break;
        ++stats.frames;
    }
    stats.fixedSteps = fixedSteps_ - stepsStart;
    stats.simSeconds = context_.time.time - simStart;
    stats.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return stats;
}

}  // namespace skid
