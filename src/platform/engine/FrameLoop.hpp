#pragma once
// Advances a scene by one rendered frame: as many fixed physics steps as the accumulated time asks,
// then the frame hooks. Windowed runs pass the measured frame time; headless runs a fixed one.
namespace skid {

class EngineContext;
class Scene;

class FrameLoop {
  public:
    explicit FrameLoop(EngineContext& context) : context_(context) {}

    // Longest frame time taken at face value; a longer stall counts as this much.
    void setMaxFrameTime(float seconds) { maxFrameTime_ = seconds; }
    float maxFrameTime() const { return maxFrameTime_; }

    // Returns the number of fixed steps run.
    int runFrame(Scene& scene, float frameTime);
    // A scene change drops the time owed to the old scene's physics.
    void resetAccumulator() { accumulator_ = 0; }

  private:
    EngineContext& context_;
    float maxFrameTime_ = 0.25f;
    double accumulator_ = 0;
};

}  // namespace skid
