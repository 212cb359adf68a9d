// Cost of the driving model: one fixed step (every car's physics step and the world's integration)
// with four cars circling at full lock on a flat road mesh, reported per step.
#include <benchmark/benchmark.h>

#include "../tests/game/vehicle/CarRig.hpp"

namespace {

void BM_FourCarsFixedStep(benchmark::State& state) {
    skid::test::CarRig rig;
    rig.addGround();
    std::vector<CarController*> cars;
    for (int i = 0; i < 4; ++i)
        cars.push_back(&rig.addCar("Car" + std::to_string(i), {i * 8.0f, 0.1f, 0}, 0, i + 1));
    rig.start();
    for (CarController* car : cars) {
        car->Btn_AccelerationActivate();
        car->Btn_RightActivate();
    }
    // Up to speed and into the circle before timing.
    for (int i = 0; i < 150; ++i)
        rig.world().loop().runFrame(rig.scene(), 0.02f);
    for (auto _ : state)
        rig.world().loop().runFrame(rig.scene(), 0.02f);
    state.counters["per_step"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["wheels_down"] = static_cast<double>(cars[0]->NumberOfWheelThatTouchGround);
}
BENCHMARK(BM_FourCarsFixedStep);

}  // namespace
