#pragma once
// Passes every result on to the usual display and, once the run is over, prints the race's fixed
// step beside its yardsticks (the same race physics on bare Bullet and through the game's physics
// world) and the race step over each, in CPU time, medians over repetitions, for those that ran.
#include <benchmark/benchmark.h>

#include <vector>

class StepRatioReporter final : public benchmark::BenchmarkReporter {
  public:
    // `display` is the library's own, which lives as long as the process.
    explicit StepRatioReporter(benchmark::BenchmarkReporter& display) : display_(display) {}

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    benchmark::BenchmarkReporter& display_;
    // CPU µs per fixed step, one per repetition.
    std::vector<double> race_, bare_, platform_;
};
