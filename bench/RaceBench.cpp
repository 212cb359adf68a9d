// A whole race scene headless as `skidline race --headless` runs it: the shipped first track with four
// cars (Arcade, one player), one frame per fixed step, nothing drawn. Timed per fixed step of everything
// a frame does (physics, cars, lap counter, UI), plus sim speed, by the wall clock and by this thread's
// CPU time (which other work on a shared machine does not inflate).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <optional>

#include "platform/app/GameApp.hpp"
#include "yardstick/HarbourRace.hpp"

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_RaceFixedStepFourCars(benchmark::State& state) {
    std::optional<HarbourRace> race =
        startHarbourRace(std::filesystem::temp_directory_path() / "skidline-bench-race");
    if (!race) {
        state.SkipWithError("the game did not start or Track_Harbour did not open");
        return;
    }
    skid::GameApp& game = *race->game;
    std::uint64_t steps = 0;
    double sim = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        const double cpuStart = threadCpuSeconds();
        const skid::RunStats run = game.runHeadless(50);  // one sim second
        cpu += threadCpuSeconds() - cpuStart;
        steps += run.fixedSteps;
        sim += run.simSeconds;
        wall += run.wallSeconds;
    }
    const auto perStep = [steps](double seconds) {
        return steps ? seconds * 1e6 / static_cast<double>(steps) : 0;
    };
    state.counters["us_per_fixed_step"] = perStep(wall);
    state.counters["cpu_us_per_fixed_step"] = perStep(cpu);
    state.counters["sim_s_per_wall_s"] = wall > 0 ? sim / wall : 0;
    state.counters["sim_s_per_cpu_s"] = cpu > 0 ? sim / cpu : 0;
}
BENCHMARK(BM_RaceFixedStepFourCars)->Unit(benchmark::kMillisecond);

}  // namespace
