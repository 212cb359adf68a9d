/*
 * Renders a live scene off its normal loop to produce a still image. After checking that a capture
 * is possible, it fixes the render size, steps the scene with its own frame loop, and ends each
 * frame on the renderer. The last finished frame is then read back into the PNG and the renderer
 * follows its window again.
 */
#include "platform/render/SceneScreenshot.hpp"

#include <algorithm>

#include "platform/engine/FrameLoop.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/render/Renderer.hpp"

namespace skid {

bool renderSceneToPng(Renderer& renderer, Scene& scene, const ScreenshotOptions& options) {
    if (renderer.isHeadless()) {
        Log::error("Screenshot: rendering is headless (no window or GL), nothing to capture");
        return false;
    }
    if (options.path.empty() || options.width <= 0 || options.height <= 0) {
        Log::error("Screenshot: needs an output file and a positive size");
        return false;
    }
    if (scene.context().renderer != &renderer) {
        Log::error("Screenshot: the scene '" + scene.name() + "' does not render through this renderer");
        return false;
    }
    renderer.setRenderSize(options.width, options.height);
    FrameLoop loop(scene.context());
    // A count of zero or less still renders one frame, since the capture needs a finished one.
    const int frames = std::max(1, options.frames);
    for (int i = 0; i < frames; ++i) {
        loop.runFrame(scene, options.frameTime);
        renderer.endFrame();
    }
    const bool ok = renderer.writePng(options.path);
    // Runs whether or not the file was written, so a failed write does not leave the fixed size in
    // place.
    renderer.setRenderSize(0, 0);
    if (ok)
        Log::info("Screenshot: " + scene.name() + " after " + std::to_string(frames) + " frames, " +
                  std::to_string(options.width) + "x" + std::to_string(options.height) + ", written to " +
                  options.path);
    return ok;
}

}  // namespace skid
