#include "platform/engine/FrameLoop.hpp"

#include <algorithm>

#include "platform/engine/Scene.hpp"

namespace skid {

int FrameLoop::runFrame(Scene& scene, float frameTime) {
    GameTime& t = context_.time;
    const float dt = std::clamp(frameTime, 0.0f, maxFrameTime_);
    t.frameTime = dt;
    t.time += dt;
    accumulator_ += dt;
    int steps = 0;
    // The small slack keeps steps from slipping a frame when frame times sum to a step exactly.
    while (accumulator_ + 1e-9 >= t.fixedStep) {
        accumulator_ -= t.fixedStep;
        scene.physicsStep();
        ++steps;
    }
    scene.frame();
    ++t.frameCount;
    return steps;
}

}  // namespace skid
