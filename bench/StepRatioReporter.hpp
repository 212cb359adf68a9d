#pragma once
// Passes every result on to the usual display and, once the run is over, prints the race's fixed
// step beside its bare Bullet yardstick and their ratio (CPU time, medians over repetitions) when
// both ran.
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
    std::vector<double> raceMicros_;  // CPU µs per fixed step, one per repetition
    std::vector<double> bareMicros_;
};
