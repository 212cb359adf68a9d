// Cost of the engine's hook dispatch: one frame over many components that override onFrame and
// onPhysicsStep, reported per component.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineContext.hpp"
#include "platform/engine/FrameLoop.hpp"
#include "platform/engine/Scene.hpp"

namespace {

class Spinner : public skid::Component {
    SKID_COMPONENT(Spinner)
    float angle = 0;
    void onFrame() override { angle += 1; }
    void onPhysicsStep() override { angle -= 0.5f; }
};

void BM_HookDispatchPerComponent(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    skid::EngineContext context;
    skid::Scene scene(context, "Bench");
    skid::FrameLoop loop(context);
    for (int i = 0; i < count; ++i)
        scene.createObject("Object").addComponent<Spinner>();
    scene.start();
    loop.runFrame(scene, 0.02f);
    for (auto _ : state) {
        // One frame with exactly one fixed step: every component gets onPhysicsStep and onFrame.
        loop.runFrame(scene, 0.02f);
    }
    // Printed in seconds with an SI prefix: "11n" is 11 ns per component and frame.
    state.counters["per_component_frame"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HookDispatchPerComponent)->Arg(1000);

}  // namespace
