/*
 * Passes each callback on to the wrapped display and, on the way, sorts the CPU time of the runs
 * into one sample list per known benchmark name. ReportRuns can be called many times and only
 * gathers; Finalize turns the lists into medians and ratios, so it has to come last.
 */
#include "StepRatioReporter.hpp"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <string>

namespace {

constexpr const char* kRace = "BM_RaceFixedStepFourCars";
constexpr const char* kBare = "BM_RaceStep_BareBullet";
constexpr const char* kPlatform = "BM_RaceStep_PhysicsWorld";

// Takes its argument by value, so the sort leaves the caller's list in its order. {3, 1, 2} gives
// 2 and {1, 2, 3, 10} gives 2.5. An empty list would read out of bounds, so callers check first.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The accumulated time is the total in seconds over all iterations: 0.5 s over 1000 iterations
// gives 500 us.
double cpuMicrosPerIteration(const benchmark::BenchmarkReporter::Run& run) {
    return run.cpu_accumulated_time * 1e6 / double(run.iterations);
}

}  // namespace

bool StepRatioReporter::ReportContext(const Context& context) {
    return display_.ReportContext(context);
}

void StepRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    display_.ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate rows such as mean and stddev are no samples of their own, and a zero iteration
        // count would end up as a divisor.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0)
            continue;
        const std::string& name = run.run_name.function_name;
        if (name == kBare) {
            bare_.push_back(cpuMicrosPerIteration(run));
        } else if (name == kPlatform) {
            platform_.push_back(cpuMicrosPerIteration(run));
        } else if (name == kRace) {
            // It times whole frames and counts the fixed steps in them itself.
            if (const auto step = run.counters.find("cpu_us_per_fixed_step"); step != run.counters.end())
                race_.push_back(step->second.value);
        }
    }
}

void StepRatioReporter::Finalize() {
    display_.Finalize();
    if (race_.empty() || (bare_.empty() && platform_.empty()))
        return;
    // After the console table; beside JSON or CSV output it goes to the error stream, so that the
    // output stays readable by tools.
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(&display_) != nullptr;
    std::ostream& out = console ? display_.GetOutputStream() : display_.GetErrorStream();
    const double race = median(race_);
    out << std::fixed << std::setprecision(1) << "race fixed step " << race << " us CPU\n";
    // A race step of 520 us over a yardstick of 400 us prints 1.30x. The precision sticks to the
    // stream, so each line sets it again for both numbers.
    auto over = [&](const char* what, const std::vector<double>& step, const char* aim) {
        if (!step.empty())
            out << std::setprecision(1) << "  over " << what << " " << median(step)
                << " us: " << std::setprecision(2) << race / median(step) << "x" << aim << "\n";
    };
    over("the bare Bullet yardstick", bare_, " (aim at most 1.3x)");
    over("the same physics through PhysicsWorld", platform_, "");
    out << std::flush;
}
