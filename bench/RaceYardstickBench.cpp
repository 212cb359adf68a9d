// The yardstick for a race's fixed step: Track_Harbour's physics as a race in progress has it (its
// static world and volumes, the four cars' bodies, the rays a race step casts for each car) on bare
// Bullet, per fixed step. Read beside BM_RaceFixedStepFourCars; the line after the run gives the
// race step over this one.
#include <benchmark/benchmark.h>

#include "yardstick/BareRaceWorld.hpp"
#include "yardstick/HarbourRace.hpp"

namespace {

void BM_RaceStep_BareBullet(benchmark::State& state) {
    const auto race = startHarbourRace(std::filesystem::temp_directory_path() / "skidline-bench-yardstick");
    if (!race) {
        state.SkipWithError("the game did not start or Track_Harbour did not open");
        return;
    }
    BareRaceWorld bare(RaceSnapshot::of(*race->scene, race->framesPerStep));
    for (int i = 0; i < 50; ++i)
        bare.step();
    const std::uint64_t raysBefore = bare.rays();
    for (auto _ : state)
        bare.step();
    state.counters["rays_per_step"] =
        benchmark::Counter(double(bare.rays() - raysBefore), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(bare.volumeContacts());
}
BENCHMARK(BM_RaceStep_BareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
