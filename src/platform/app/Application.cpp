#include "platform/app/Application.hpp"

#include <algorithm>

#include "platform/engine/Log.hpp"
#include "platform/render/Renderer.hpp"

namespace skid {
namespace {
constexpr Resolution kReference{1280, 720, 60};
}

Application::Application(Renderer* renderer)
    : renderer_(renderer), window_(renderer ? renderer->window() : nullptr) {
    setQualityLevel(quality_);
}

const std::vector<QualityLevel>& Application::qualityLevels() {
    static const std::vector<QualityLevel> levels = {
        {"Low", {.blobShadows = false, .particleShare = 0.35f, .msaaSamples = 0}},
        {"Medium", {.blobShadows = true, .particleShare = 0.7f, .msaaSamples = 0}},
        {"High", {.blobShadows = true, .particleShare = 1.0f, .msaaSamples = 4}},
    };
    return levels;
}

void Application::setQualityLevel(int level) {
    const int clamped = std::clamp(level, 0, static_cast<int>(qualityLevels().size()) - 1);
    if (clamped != level)
        Log::warning("Quality level " + std::to_string(level) + " does not exist; using " +
                     qualityLevels()[clamped].name);
    quality_ = clamped;
    if (renderer_)
        renderer_->setQuality(qualityLevels()[clamped].render);
}

Resolution Application::currentResolution() const {
    return window_ && window_->isOpen() ? window_->currentResolution() : kReference;
}

std::vector<Resolution> Application::resolutions() const {
    if (window_ && window_->isOpen()) {
        auto modes = window_->resolutions();
        if (!modes.empty())
            return modes;
    }
    return {kReference};
}

bool Application::setResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) {
        Log::warning("Ignoring resolution " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    return window_ && window_->isOpen() ? window_->setResolution(width, height, fullscreen) : false;
}

}  // namespace skid
