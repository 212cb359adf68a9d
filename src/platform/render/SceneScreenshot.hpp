#pragma once
// Renders a running scene for a few frames and writes the last one to a PNG: what
// `skidline screenshot --scene NAME [--frames N] [--size WxH] --out FILE.png` calls once the scene
// is loaded and started. Frames advance at a fixed frame time, so the picture is reproducible.
#include <string>

namespace skid {

class Renderer;
class Scene;

struct ScreenshotOptions {
    int frames = 1;
    int width = 1280;
    int height = 720;
    float frameTime = 1.0f / 60.0f;
    std::string path;
};

// The scene's context must point at `renderer`, which must be windowed (GL). False, with a log
// line, when rendering is headless, the options are unusable or the file cannot be written.
bool renderSceneToPng(Renderer& renderer, Scene& scene, const ScreenshotOptions& options);

}  // namespace skid
