// Speed of one seeded generation of the default population (700 programs, default percentages)
// over 5,500 bars: evaluations per second, and the cost of each trim mode.
#include "app/ProgressPulse.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "data/StockPriceData.h"
#include "genprog/Population.h"

#include <benchmark/benchmark.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// One bar per calendar day, so the series covers roughly fifteen years.
constexpr int barCount = 5500;

// Builds a fresh engine over the same fixed temp folder on every call, so anything one run writes
// there is seen by the next. Seed 7 and the given trim mode are set through overrides, then
// barCount synthetic bars are added.
std::unique_ptr<app::Services> makeEngine(const std::string& trimMode) {
    const auto dir = std::filesystem::temp_directory_path() / "quorvex_bench_generation";
    std::filesystem::create_directories(dir / "docs");
    app::StartupOptions options;
    options.config.documentsFolder = (dir / "docs").string();
    options.config.configFile = (dir / "quorvex.ini").string();
    options.config.settingsFile = (dir / "settings.ini").string();
    options.config.logSystemInfo = false;
    // The fixed seed gives every iteration the same initial population, so the two trim modes are
    // measured on the same programs.
    options.overrides = {{"Seed", "7"}, {"LogLevel", "2000"}, {"TrimMode", trimMode},
                         {"MaxTreeDepth", "3"}, {"MaxCrossoverDepth", "5"}};
    auto svc = std::make_unique<app::Services>(options);
    auto& data = svc->data();
    boost::gregorian::date day(2000, 1, 3);
    for (int i = 0; i < barCount; ++i, day += boost::gregorian::days(1)) {
        auto bar = std::make_shared<qvdata::StockPriceData>();
        bar->date = day;
        // Sines with periods of about 44, 383 and 2,080 bars; close stays between 82 and 118. High
        // and low sit one unit outside open and close.
        bar->close = 100.0 + 10.0 * std::sin(i / 7.0) + 5.0 * std::sin(i / 61.0) + 3.0 * std::sin(i / 331.0);
        bar->open = bar->close - 0.8 * std::cos(i / 3.0);
        bar->high = std::max(bar->open, bar->close) + 1.0;
        bar->low = std::min(bar->open, bar->close) - 1.0;
        bar->volume = 1000.0;
        data.addBar(bar);
    }
    // Called only once all bars are added, so the range covers every one of them.
    data.setFullRange();
    return svc;
}

// Arg: "TrimMode" (1 default, 0 densest).
void BM_Generation(benchmark::State& state) {
    // The benchmark argument becomes the TrimMode override text, "1" or "0".
    const std::string trimMode = std::to_string(state.range(0));
    double evaluations = 0.0;
    for (auto _ : state) {
        // Building the engine and initializing the population are not timed; only generate() is.
        state.PauseTiming();
        auto svc = makeEngine(trimMode);
        genprg::Population& pop = svc->population();
        pop.initialize();
        // The difference in the pulse counter across generate() is counted as the number of
        // evaluations.
        const int before = svc->pulse().counter();
        state.ResumeTiming();
        pop.generate();
        state.PauseTiming();
        evaluations += svc->pulse().counter() - before;
        // Destroying the engine also stays outside the timed region.
        svc.reset();
        state.ResumeTiming();
    }
    // kAvgIterations divides by the iteration count, giving evaluations per generation; kIsRate
    // divides by elapsed time.
    state.counters["evaluations"] = benchmark::Counter(evaluations, benchmark::Counter::kAvgIterations);
    state.counters["evals_per_s"] = benchmark::Counter(evaluations, benchmark::Counter::kIsRate);
}
// Only two iterations per mode, each a full generation, measured in wall-clock time.
BENCHMARK(BM_Generation)->Arg(1)->Arg(0)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
