/*
 * Answers resolution questions from the window while it is open and from a stored list of headless
 * modes otherwise. Each call tests the window again, so the answers change over when it opens or
 * closes. The quality level is clamped and remembered here, then passed to the renderer when there
 * is one.
 */
#include "platform/app/Application.hpp"

#include <algorithm>

#include "platform/engine/Log.hpp"
#include "platform/render/Renderer.hpp"

namespace skid {
namespace {
constexpr Resolution kReference{1280, 720, 60};
}

Application::Application(Renderer* renderer)
    : renderer_(renderer),
      window_(renderer ? renderer->window() : nullptr),
      headlessModes_{kReference},
      headlessCurrent_(kReference) {
    // Pushes the default level to the renderer, so the two agree from the start.
    setQualityLevel(quality_);
}

void Application::setHeadlessModes(std::vector<Resolution> modes) {
    // The list must keep at least one mode, since front() below needs an element.
    if (modes.empty())
        modes = {kReference};
    headlessModes_ = std::move(modes);
    headlessCurrent_ = headlessModes_.front();
}

const std::vector<QualityLevel>& Application::qualityLevels() {
    static const std::vector<QualityLevel> levels = {
        {"Low", {.blobShadows = false, .particleShare = 0.35f, .msaaSamples = 0}},
        {"Medium", {.blobShadows = true, .particleShare = 1.0f, .msaaSamples = 0}},
        {"High", {.blobShadows = true, .particleShare = 1.0f, .msaaSamples = 4}},
    };
    return levels;
}

void Application::setQualityLevel(int level) {
    // With three levels, 7 becomes 2 and -1 becomes 0, so quality() can index the table without a
    // check.
    const int clamped = std::clamp(level, 0, static_cast<int>(qualityLevels().size()) - 1);
    if (clamped != level)
        Log::warning("Quality level " + std::to_string(level) + " does not exist; using " +
                     qualityLevels()[clamped].name);
    quality_ = clamped;
    if (renderer_)
        renderer_->setQuality(qualityLevels()[clamped].render);
}

Resolution Application::currentResolution() const {
    return window_ && window_->isOpen() ? window_->currentResolution() : headlessCurrent_;
}

std::vector<Resolution> Application::resolutions() const {
    if (window_ && window_->isOpen()) {
        auto modes = window_->resolutions();
        // An open window that reports no modes falls through to the headless list.
        if (!modes.empty())
            return modes;
    }
    return headlessModes_;
}

bool Application::setResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) {
        Log::warning("Ignoring resolution " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    if (window_ && window_->isOpen())
        return window_->setResolution(width, height, fullscreen);
    // Only an exact width and height match is taken; otherwise the current mode and the fullscreen
    // flag stay as they were.
    for (const Resolution& mode : headlessModes_) {
        if (mode.width == width && mode.height == height) {
            headlessCurrent_ = mode;
            headlessFullscreen_ = fullscreen;
            return true;
        }
    }
    return false;
}

}  // namespace skid
