/*
 * Builds the services in start, publishes them to scenes through one shared context, and then
 * advances the game a frame at a time. The windowed and headless loops both go through runFrame
 * and differ in where the frame time comes from and when they stop. Within a frame, input comes
 * first, then the advertisement, the scene and its presentation, and a scene switch comes last.
 * start must succeed before frames can run, because the loader is the last thing it makes.
 */
#include "platform/app/GameApp.hpp"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/ads/AdService.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/PlatformTypes.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/content/ComponentRegistry.hpp"
#include "platform/devices/InputDevices.hpp"
#include "platform/devices/ScriptedInput.hpp"
#include "platform/devices/SdlInput.hpp"
#include "platform/engine/Log.hpp"
#include "platform/math/Random.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/storage/DataDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/SpriteLibrary.hpp"
#include "platform/ui/UiSystem.hpp"

namespace skid {

GameApp::GameApp(LaunchOptions options, TypeRegistration registerTypes)
    : options_(std::move(options)), registerTypes_(std::move(registerTypes)) {}

GameApp::~GameApp() {
    // Scenes go before the services their components talk to.
    loader_.reset();
    // Built on the context, the registry and the assets folder, so it goes before any of the
    // services that the context points to.
    assets_.reset();
    // Was handed plain pointers to the input and the renderer, so it goes while both still exist.
    ads_.reset();
    if (sdlInput_)
        sdlInput_->stop();
}

// On failure the services made so far stay open until the destructor, but loader_ is still null,
// so runFrame answers false.
bool GameApp::start() {
    random_ = std::make_unique<Random>(options_.seed);
    store_ = options_.settingsInMemory ? SettingsStore::openInMemory()
                                       : DataDirectory::openSettingsStore(options_.dataDir);
    input_ = std::make_unique<InputDevices>();
    if (!options_.headless) {
        sdlInput_ = std::make_unique<SdlInput>(*input_);
        // Not fatal: sdlInput_ is kept, and pumpEvents goes on polling the window's events through
        // it.
        if (!sdlInput_->start())
            Log::warning("Gamepads and keyboard events are unavailable");
    }
    AudioOptions audio;
    audio.headless = options_.headless;
    audio_ = std::make_unique<AudioDevice>(audio);
    // Made in headless runs too, so later code can use the renderer without a null check; only the
    // window is optional.
    renderer_ = std::make_unique<Renderer>();
    if (!options_.headless) {
        WindowOptions window;
        window.allowOffscreen = options_.offscreenAllowed;
        if (!renderer_->startWindowed(window))
            Log::warning("No window: the game runs headless");
    }
    application_ = std::make_unique<Application>(renderer_.get());
    ads_ = std::make_unique<AdService>();
    ads_->setInput(input_.get());
    ads_->setRenderer(renderer_.get());
    // Started with this build's configuration before any scene, so a race or the track page can show
    // an advertisement before the record panel (which initialises it too) has ever been opened.
    ads_->initialise("skidline-local", true);
    sprites_ = std::make_unique<SpriteLibrary>();
    sprites_->setDirectory(options_.assetsDir / "sprites");

    registry_ = std::make_unique<ComponentRegistry>();
    registerPlatformTypes(*registry_);
    if (registerTypes_)
        registerTypes_(*registry_);

    // These are non-owning pointers: the unique_ptr members keep the services alive. They are set
    // before the asset library receives the context.
    context_.random = random_.get();
    context_.store = store_.get();
    context_.input = input_.get();
    context_.audio = audio_.get();
    context_.renderer = renderer_.get();
    context_.ads = ads_.get();
    context_.app = application_.get();
    context_.sprites = sprites_.get();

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

// The feed keeps only the raw pointer, so the script must outlive it or be cleared with null
// first.
void GameApp::setScriptedInput(ScriptedInput* script) {
    if (script)
        setInputFeed([script](InputDevices&) { script->step(); });
    else
        setInputFeed({});
}

bool GameApp::runFrame(float frameTime) {
    // With no scene yet, the call only lets the loader switch and simulates nothing. After
    // loadScene, runHeadless(1) therefore reports 1 frame and 0 fixed steps. A load whose
    // activation is held back still leaves no active scene, so the answer is false and either loop
    // ends.
    Scene* scene = loader_ ? loader_->activeScene() : nullptr;
    if (!scene) {
        if (loader_ && loader_->update())
            sceneChanged();
        return loader_ && loader_->activeScene();
    }
    input_->beginFrame(frameTime);
    pumpEvents();
    if (inputFeed_)
        inputFeed_(*input_);
    // Runs after the events and the feed, so the reset below clears axes set by either of them
    // before the scene reads them.
    ads_->update(frameTime);
    // A full-screen advertisement owns the input while it shows.
    if (ads_->isShowing())
        input_->resetAxes();
    // Sums the steps over the app's whole life; runHeadless takes the difference for its own run.
    fixedSteps_ += static_cast<std::uint64_t>(loop_.runFrame(*scene, frameTime));
    // Nobody sees a discarded frame; the advertisement's text layout would be work for no one.
    if (!renderer_->discardsFrames())
        ads_->render();
    renderer_->endFrame();
    // Must follow the last use of `scene`: a switch destroys the old scene, and the pointer would
    // dangle.
    if (loader_->update())
        sceneChanged();
    return true;
}

// Time left in the accumulator belongs to the old scene and must not become steps of the new one.
// Each scene has its own UiSystem, so the shared sprites are handed over again after every switch.
void GameApp::sceneChanged() {
    loop_.resetAccumulator();
    if (Scene* scene = loader_->activeScene())
        scene->system<UiSystem>().setSprites(sprites_.get());
}

// Asks the renderer and not the launch options, since a requested window may have failed to open.
bool GameApp::isHeadless() const {
    return !renderer_ || renderer_->isHeadless();
}

void GameApp::pumpEvents() {
    if (!sdlInput_)
        return;
    // Passed on at every pump, before any event is handled, because the window may have changed
    // size since the last frame.
    sdlInput_->setWindowSize(renderer_->screenWidth(), renderer_->screenHeight());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            application_->quit();
        renderer_->handleEvent(event);
        sdlInput_->handleEvent(event);
        // Ignoring key repeats gives one picture per press, however long F12 is held.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
            const std::string path = renderer_->saveScreenshot(".");
            if (!path.empty())
                Log::info("Screenshot saved to " + path);
        }
    }
}

int GameApp::runWindowed() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!application_->quitRequested()) {
        const auto frameStart = Clock::now();
        // Measured from frame start to frame start, so the sleep of the previous frame is
        // included. The first value is close to zero.
        const float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        if (!runFrame(dt)) {
            Log::error("No scene is running; check assets/build.json");
            return 1;
        }
        // The frame-rate cap; with vsync the swap already paces most frames.
        if (const int fps = application_->targetFrameRate(); fps > 0) {
            // At a cap of 60 the budget is about 16.7 ms, so a frame that took 10 ms sleeps about
            // 6.7 ms. A cap of zero or less skips the wait.
            const auto budget = std::chrono::duration<double>(1.0 / fps);
            const auto spent = Clock::now() - frameStart;
            if (spent < budget)
                std::this_thread::sleep_for(budget - spent);
        }
    }
    return 0;
}

// `done` is asked before each frame, so if it is already true no frame runs. A frame that finds no
// scene ends the run uncounted.
RunStats GameApp::runHeadless(std::uint64_t maxFrames, const std::function<bool()>& done, Pace pace) {
    RunStats stats;
    const auto wallStart = std::chrono::steady_clock::now();
    // Used for real-time pacing: at 1/60 s, the wait after frame 120 ends 2 s after wallStart.
    const std::chrono::duration<double> frameTime(options_.headlessFrameTime);
    // Simulated time and step count carry over between runs, so both starting values are
    // subtracted at the end.
    const double simStart = context_.time.time;
    const std::uint64_t stepsStart = fixedSteps_;
    while (stats.frames < maxFrames && !application_->quitRequested()) {
        if (done && done())
            break;
        if (!runFrame(options_.headlessFrameTime))
            break;
        ++stats.frames;
        // Deadlines from the start, so a slow frame is made up by the next ones instead of adding up.
        if (pace == Pace::RealTime)
            std::this_thread::sleep_until(wallStart +
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              frameTime * static_cast<double>(stats.frames)));
    }
    stats.fixedSteps = fixedSteps_ - stepsStart;
    stats.simSeconds = context_.time.time - simStart;
    stats.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return stats;
}

}  // namespace skid
