/*
 * Runs the registered benchmarks through the ratio reporter, wrapped around the library's default
 * display; unrecognized arguments end it with 1.
 */
#include <benchmark/benchmark.h>

#include "StepRatioReporter.hpp"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    StepRatioReporter reporter(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
