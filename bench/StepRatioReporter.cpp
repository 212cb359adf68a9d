#include "StepRatioReporter.hpp"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

namespace {

constexpr const char* kRace = "BM_RaceFixedStepFourCars";
constexpr const char* kBare = "BM_RaceStep_BareBullet";
constexpr double kFixedStep = 0.02;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double cpuMicrosPerIteration(const benchmark::BenchmarkReporter::Run& run) {
    return run.cpu_accumulated_time * 1e6 / double(run.iterations);
}

// The race benchmark times whole frames; the fixed steps in one iteration are its simulated time
// over the fixed step (sim per wall times wall per iteration, rounded: steps are whole).
double raceStepsPerIteration(const benchmark::BenchmarkReporter::Run& run) {
    const auto simPerWall = run.counters.find("sim_s_per_wall_s");
    if (simPerWall == run.counters.end())
        return 0;
    const double wallPerIteration = run.real_accumulated_time / double(run.iterations);
    return std::round(simPerWall->second.value * wallPerIteration / kFixedStep);
}

}  // namespace

bool StepRatioReporter::ReportContext(const Context& context) {
    return display_.ReportContext(context);
}

void StepRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    display_.ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
            continue;
        const std::string& name = run.run_name.function_name;
        if (name == kBare) {
            bareMicros_.push_back(cpuMicrosPerIteration(run));
        } else if (name == kRace) {
            if (const double steps = raceStepsPerIteration(run); steps > 0)
                raceMicros_.push_back(cpuMicrosPerIteration(run) / steps);
        }
    }
}

void StepRatioReporter::Finalize() {
    display_.Finalize();
    if (raceMicros_.empty() || bareMicros_.empty())
        return;
    const double race = median(raceMicros_), bare = median(bareMicros_);
    // After the console table; beside JSON or CSV output it goes to the error stream, so that the
    // output stays readable by tools.
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(&display_) != nullptr;
    std::ostream& out = console ? display_.GetOutputStream() : display_.GetErrorStream();
    out << std::fixed << std::setprecision(1) << "race fixed step " << race
        << " us CPU, bare Bullet yardstick " << bare << " us CPU: " << std::setprecision(2) << race / bare
        << "x (aim 1.3x)" << std::endl;
}
