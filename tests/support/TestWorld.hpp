#pragma once
// A small running world for behaviour tests: an engine context, one scene and its frame loop, with
// verbs that read like the behaviour (runFrames, runSeconds).
#include <memory>
#include <string>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/engine/Scene.hpp"

namespace skid::test {

class TestWorld {
  public:
    explicit TestWorld(std::string sceneName = "Test", float frameTime = 1.0f / 60.0f)
        : frameTime_(frameTime),
          scene_(std::make_unique<Scene>(context_, std::move(sceneName))),
          loop_(context_) {}

    EngineContext& context() { return context_; }
    Scene& scene() { return *scene_; }
    FrameLoop& loop() { return loop_; }

    void start() { scene_->start(); }
    int runFrame() { return loop_.runFrame(*scene_, frameTime_); }
    int runFrames(int n) {
        int steps = 0;
        for (int i = 0; i < n; ++i)
            steps += runFrame();
        return steps;
    }
    void runSeconds(double seconds) {
        const double end = context_.time.time + seconds - 1e-9;
        while (context_.time.time < end)
            runFrame();
    }
    void destroyScene() { scene_.reset(); }

  private:
    EngineContext context_;
    float frameTime_;
    std::unique_ptr<Scene> scene_;
    FrameLoop loop_;
};

}  // namespace skid::test
