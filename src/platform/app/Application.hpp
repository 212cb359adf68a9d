#pragma once
// The application as the game sees it: quit, the target frame rate, quality levels and the screen
// resolution. Without a window (headless) a stand-in display answers: it offers the reference
// 1280x720 (or the modes a test gives it) and takes any offered size it is set to.
#include <string>
#include <vector>

#include "platform/render/RenderQuality.hpp"
#include "platform/render/Window.hpp"

namespace skid {

class Renderer;

struct QualityLevel {
    std::string name;
    RenderQuality render;
};

class Application {
  public:
    // Without a renderer the quality level is only remembered.
    explicit Application(Renderer* renderer = nullptr);

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // 0 or less means uncapped (vsync still applies).
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }

    static const std::vector<QualityLevel>& qualityLevels();
    int qualityLevel() const { return quality_; }
    const QualityLevel& quality() const { return qualityLevels()[quality_]; }
    // Out-of-range levels are clamped; expensive changes (the multisampled target) always apply at once.
    void setQualityLevel(int level);

    Resolution currentResolution() const;
    std::vector<Resolution> resolutions() const;
    bool setResolution(int width, int height, bool fullscreen);
    bool isFullscreen() const {
        return window_ && window_->isOpen() ? window_->isFullscreen() : headlessFullscreen_;
    }
    // The modes the headless stand-in offers, ascending; the current size moves to the first.
    void setHeadlessModes(std::vector<Resolution> modes);

  private:
    Renderer* renderer_;
    Window* window_;
    bool quitRequested_ = false;
    int targetFrameRate_ = 60;
    // Medium draws everything but multisampling, which costs a software renderer a third of its frame.
    int quality_ = 1;
    std::vector<Resolution> headlessModes_;
    Resolution headlessCurrent_;
    bool headlessFullscreen_ = false;
};

}  // namespace skid
