#pragma once
// The rendering service the engine context points at. It runs windowed (GL) or headless (draws
// nothing, while sizes, viewports and world-to-screen keep answering). Each frame the scene's
// RenderSystem draws every camera; endFrame() then paints the UI canvas over them and shows the
// frame. captureFrame() reads back the last finished frame.
#include <chrono>
#include <memory>
#include <string>

#include "platform/render/Canvas2D.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "platform/render/FrameTimings.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderFrame.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/Window.hpp"

union SDL_Event;

namespace skid {

class RenderSystem;

class Renderer {
  public:
    // Headless at 1280x720 until started otherwise.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Opens the window and the GL backend; on any failure logs why and stays headless.
    bool startWindowed(const WindowOptions& options = {});
    void startHeadless(int width = 1280, int height = 720);
    bool isHeadless() const { return backend_->headless(); }
    // Null when headless.
    Window* window() const { return window_.get(); }
    // Window keys (F11, Alt+Enter) and size changes.
    void handleEvent(const SDL_Event& event);

    // What cameras and the canvas draw into: the render size if set, else the window's drawable
    // size, else the headless size.
    int screenWidth() const;
    int screenHeight() const;
    // Renders at a fixed size whatever the window's (screenshots); 0 x 0 follows the window again.
    void setRenderSize(int width, int height);

    Canvas2D& canvas() { return canvas_; }
    // Applies from the next frame.
    void setQuality(const RenderQuality& quality);
    const RenderQuality& quality() const { return quality_; }
    // A headless run that nobody watches or reads back (a race run for its results) records no UI.
    void setDiscardFrames(bool discard) { discardFrames_ = discard && isHeadless(); }
    bool discardsFrames() const { return discardFrames_; }

    // Draws every camera of the scene; called by its RenderSystem once per frame.
    void drawScene(RenderSystem& system);
    // Paints the canvas over the cameras, shows the frame and starts recording the next one.
    void endFrame();

    // The last finished frame, top row first; empty when headless.
    Image captureFrame();
    bool writePng(const std::string& path);
    // Writes "skidline-<date>-<time>.png" into `directory` (the F12 key); the path, or empty.
    std::string saveScreenshot(const std::string& directory);

    // Counted over the last finished frame.
    const RenderStats& lastFrameStats() const { return lastStats_; }
    // The frame worked out by the last drawScene(); the headless backend builds none.
    const RenderFrame& lastFrame() const { return frame_; }
    // The windowed frames since the window opened.
    const FrameTimings& timings() const { return timings_; }

  private:
    using Clock = std::chrono::steady_clock;

    void openFrame();
    void logTimings() const;

    std::unique_ptr<Window> window_;
    std::unique_ptr<RenderBackend> backend_;
    Canvas2D canvas_;
    FrameBuilder builder_;
    RenderFrame frame_;
    RenderStats lastStats_;
    FrameTimings timings_;
    Clock::time_point frameStart_{}, lastShown_{};
    int shownWidth_ = 0, shownHeight_ = 0;
    RenderQuality quality_;
    int headlessWidth_ = 1280;
    int headlessHeight_ = 720;
    int renderWidth_ = 0;
    int renderHeight_ = 0;
    bool frameOpen_ = false;
    bool discardFrames_ = false;
};

}  // namespace skid
