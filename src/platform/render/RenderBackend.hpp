#pragma once
// What draws a frame: the GL backend, or none at all in a headless run.
#include "platform/render/Image.hpp"

namespace skid {

class Canvas2D;
struct RenderFrame;

struct RenderStats {
    int passes = 0;
    int drawCalls = 0;
    int triangles = 0;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    virtual bool headless() const = 0;
    // Starts a frame of width x height pixels, cleared to black.
    virtual void beginFrame(int width, int height) = 0;
    virtual void drawFrame(const RenderFrame& frame) = 0;
    virtual void drawCanvas(const Canvas2D& canvas) = 0;
    // Shows the finished frame.
    virtual void present() = 0;
    // The last finished frame, top row first; empty when nothing is drawn.
    virtual Image capture() = 0;
    // Counted since beginFrame().
    virtual RenderStats stats() const = 0;
    // Multisampling of the frames from the next beginFrame(); 0 is none. Backends that cannot
    // sample use what they can.
    virtual void setSamples(int samples) { (void)samples; }
};

// The headless backend: draws nothing, so a headless race costs no rendering at all.
class NullBackend final : public RenderBackend {
  public:
    bool headless() const override { return true; }
    void beginFrame(int, int) override {}
    void drawFrame(const RenderFrame&) override {}
    void drawCanvas(const Canvas2D&) override {}
    void present() override {}
    Image capture() override { return {}; }
    RenderStats stats() const override { return {}; }
};

}  // namespace skid
