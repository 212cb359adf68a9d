// The yardsticks for a race's fixed step: Track_Harbour's physics as a race in progress has it (its
// static world and volumes, the four cars' bodies, the rays a race step casts for each car, simple
// driving), per fixed step, on bare Bullet and through the game's physics world. Read beside
// BM_RaceFixedStepFourCars; the lines after the run give the race step over each.
#include <benchmark/benchmark.h>

#include "yardstick/BareRaceWorld.hpp"
#include "yardstick/HarbourRace.hpp"
#include "yardstick/PlatformRaceWorld.hpp"

namespace {

template <class World>
void raceStepOn(benchmark::State& state) {
    const auto race = startHarbourRace(std::filesystem::temp_directory_path() / "skidline-bench-yardstick");
    if (!race) {
        state.SkipWithError("the game did not start or Track_Harbour did not open");
        return;
    }
    World world(RaceSnapshot::of(*race->scene, race->framesPerStep));
    for (int i = 0; i < 50; ++i)
        world.step();
    const std::uint64_t raysBefore = world.rays();
    for (auto _ : state)
        world.step();
    state.counters["rays_per_step"] =
        benchmark::Counter(double(world.rays() - raysBefore), benchmark::Counter::kAvgIterations);
}

void BM_RaceStep_BareBullet(benchmark::State& state) {
    raceStepOn<BareRaceWorld>(state);
}
BENCHMARK(BM_RaceStep_BareBullet)->Unit(benchmark::kMicrosecond);

void BM_RaceStep_PhysicsWorld(benchmark::State& state) {
    raceStepOn<PlatformRaceWorld>(state);
}
BENCHMARK(BM_RaceStep_PhysicsWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
