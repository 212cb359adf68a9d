/*
 * Runs frames through a replaceable backend: the null one draws nothing, the GL one draws into a
 * window. Within a frame, drawScene() turns the scene into a frame description and hands it over,
 * then endFrame() adds the canvas, presents, and resets the canvas for the next recording. Both go
 * through openFrame(), so a frame begins once whichever comes first. The backend pointer is filled
 * from construction on, so calls need no null check, while the window may be absent. GL objects
 * must be released before the window whose context they live in.
 */
#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "platform/engine/Log.hpp"
#include "platform/render/GlBackend.hpp"
#include "platform/render/RenderSystem.hpp"

namespace skid {

Renderer::Renderer() : backend_(std::make_unique<NullBackend>()) {
    canvas_.setTargetSize(screenWidth(), screenHeight());
}

Renderer::~Renderer() {
    logTimings();
    // The GL backend's objects belong to the window's context: release them first.
    backend_.reset();
    window_.reset();
}

void Renderer::logTimings() const {
    if (timings_.frames() > 0)
        Log::debug("Renderer: " + timings_.summary(shownWidth_, shownHeight_) + "; the last one " +
                   std::to_string(lastStats_.drawCalls) + " draw calls, " +
                   std::to_string(lastStats_.triangles) + " triangles");
}

// The old backend is replaced before the old window, because its GL objects need that window's
// context. Quality set earlier is kept in quality_ and handed to the new backend here.
bool Renderer::startWindowed(const WindowOptions& options) {
    logTimings();
    timings_.clear();
    backend_ = std::make_unique<NullBackend>();
    window_ = std::make_unique<Window>();
    if (window_->open(options)) {
        auto gl = std::make_unique<GlBackend>(*window_);
        if (gl->init()) {
            backend_ = std::move(gl);
            backend_->setSamples(quality_.msaaSamples);
            frameOpen_ = false;
            canvas_.setTargetSize(screenWidth(), screenHeight());
            return true;
        }
        // Release the half-started backend while its window still exists; window_ is reset just
        // below.
        gl.reset();
    }
    Log::warning("Renderer: no window or GL; rendering headless");
    window_.reset();
    startHeadless(options.width, options.height);
    return false;
}

void Renderer::startHeadless(int width, int height) {
    logTimings();
    timings_.clear();
    backend_ = std::make_unique<NullBackend>();
    window_.reset();
    headlessWidth_ = std::max(1, width);
    headlessHeight_ = std::max(1, height);
    frameOpen_ = false;
    canvas_.setTargetSize(screenWidth(), screenHeight());
}

void Renderer::handleEvent(const SDL_Event& event) {
    if (window_)
        window_->handleEvent(event);
}

// A window that reports a drawable width of 0 falls through to the headless width, so callers get
// a positive size.
int Renderer::screenWidth() const {
    if (renderWidth_ > 0)
        return renderWidth_;
    if (window_ && window_->width() > 0)
        return window_->width();
    return headlessWidth_;
}

int Renderer::screenHeight() const {
    if (renderHeight_ > 0)
        return renderHeight_;
    if (window_ && window_->height() > 0)
        return window_->height();
    return headlessHeight_;
}

void Renderer::setRenderSize(int width, int height) {
    renderWidth_ = std::max(0, width);
    renderHeight_ = std::max(0, height);
    // A fixed size needs both sides: 1920 x 0 becomes 0 x 0, which follows the window again.
    if (!renderWidth_ || !renderHeight_)
        renderWidth_ = renderHeight_ = 0;
    // During an open frame the canvas keeps the size it was recorded at; endFrame() applies the
    // new one.
    if (!frameOpen_)
        canvas_.setTargetSize(screenWidth(), screenHeight());
}

void Renderer::setQuality(const RenderQuality& quality) {
    quality_ = quality;
    backend_->setSamples(quality.msaaSamples);
}

void Renderer::openFrame() {
    if (frameOpen_)
        return;
    frameOpen_ = true;
    frameStart_ = Clock::now();
    backend_->beginFrame(screenWidth(), screenHeight());
}

void Renderer::drawScene(RenderSystem& system) {
    if (backend_->headless())
        return;
    openFrame();
    builder_.build(system, screenWidth(), screenHeight(), quality_, frame_);
    backend_->drawFrame(frame_);
}

void Renderer::endFrame() {
    // Begins the frame if no scene was drawn, so a canvas-only frame also works.
    openFrame();
    backend_->drawCanvas(canvas_);
    lastStats_ = backend_->stats();
    backend_->present();
    if (!backend_->headless()) {
        const Clock::time_point shown = Clock::now();
        // The first frame has no predecessor to measure from, so its interval is 0.
        const double interval =
            timings_.frames() > 0 ? std::chrono::duration<double>(shown - lastShown_).count() : 0;
        timings_.add(std::chrono::duration<double>(shown - frameStart_).count(), interval);
        lastShown_ = shown;
        shownWidth_ = screenWidth();
        shownHeight_ = screenHeight();
    }
    frameOpen_ = false;
    canvas_.clear();
    canvas_.setTargetSize(screenWidth(), screenHeight());
}

Image Renderer::captureFrame() {
    return backend_->capture();
}

bool Renderer::writePng(const std::string& path) {
    const Image img = captureFrame();
    if (img.empty()) {
        Log::error("Renderer: no frame to write to '" + path + "' (rendering is headless)");
        return false;
    }
    return img.writePng(path);
}

std::string Renderer::saveScreenshot(const std::string& directory) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    const std::time_t now = std::time(nullptr);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string path =
        (std::filesystem::path(directory) / ("skidline-" + std::string(stamp) + ".png")).string();
    // Names within the same second would collide, so a taken name gets -2, then -3, until one is
    // free.
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = (std::filesystem::path(directory) /
                ("skidline-" + std::string(stamp) + "-" + std::to_string(n) + ".png"))
                   .string();
    if (!writePng(path))
        return {};
    Log::info("Renderer: screenshot saved to " + path);
    return path;
}

}  // namespace skid
