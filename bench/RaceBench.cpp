// A whole race scene headless: the shipped first track with four cars (Arcade, one player), timed
// per fixed step of everything a frame does (physics, cars, lap counter, UI), plus sim speed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "../tests/game/ShippedGame.hpp"
#include "platform/app/GameApp.hpp"
#include "platform/app/SceneLoader.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace {

void BM_RaceFixedStepFourCars(benchmark::State& state) {
    const std::unique_ptr<skid::GameApp> shipped =
        makeShippedGame(std::filesystem::temp_directory_path() / "skidline-bench-race");
    if (!shipped) {
        state.SkipWithError("the game did not start");
        return;
    }
    skid::GameApp& game = *shipped;
    game.store().setString("Which_GameMode", "Arcade");
    game.store().setInt("HowManyPlayers", 1);
    game.loader().loadScene("Track_Harbour");
    game.runHeadless(300);  // past the countdown: cars are racing
    std::uint64_t steps = 0;
    double sim = 0, wall = 0;
    for (auto _ : state) {
        const skid::RunStats run = game.runHeadless(60);
        steps += run.fixedSteps;
        sim += run.simSeconds;
        wall += run.wallSeconds;
    }
    state.counters["us_per_fixed_step"] = steps ? wall * 1e6 / static_cast<double>(steps) : 0;
    state.counters["sim_s_per_wall_s"] = wall > 0 ? sim / wall : 0;
}
BENCHMARK(BM_RaceFixedStepFourCars)->Unit(benchmark::kMillisecond);

}  // namespace
