// Speed of rule evaluation: the tree walk over cached leaf signals, trees of depth 1 to 5 over
// 5,500 bars (full trees, so depth D has 3, 5, 9, 15 or 25 nodes).
#include "app/Services.h"
#include "data/DataContainer.h"
#include "data/StockPriceData.h"
#include "genprog/Rule.h"

#include <benchmark/benchmark.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Same length as the other benchmarks' series, so per-bar costs compare.
constexpr int barCount = 5500;

// Services over a scratch folder with a fixed seed and 5,500 bars of a wavy price series.
app::Services& engine() {
    // Built once on first use and shared by all depths; seed 7 makes the random rules the same on
    // every run.
    static std::unique_ptr<app::Services> services = [] {
        const auto dir = std::filesystem::temp_directory_path() / "quorvex_bench_rules";
        std::filesystem::create_directories(dir / "docs");
        app::StartupOptions options;
        options.config.documentsFolder = (dir / "docs").string();
        options.config.configFile = (dir / "quorvex.ini").string();
        options.config.settingsFile = (dir / "settings.ini").string();
        options.config.logSystemInfo = false;
        options.overrides = {{"Seed", "7"}, {"LogLevel", "2000"}};
        auto svc = std::make_unique<app::Services>(options);
        auto& data = svc->data();
        boost::gregorian::date day(2000, 1, 3);
        for (int i = 0; i < barCount; ++i, day += boost::gregorian::days(1)) {
            auto bar = std::make_shared<qvdata::StockPriceData>();
            bar->date = day;
            // Two sine waves with periods of about 44 and 383 bars keep close between 85 and 115.
            bar->close = 100.0 + 10.0 * std::sin(i / 7.0) + 5.0 * std::sin(i / 61.0);
            bar->open = bar->close - 0.8 * std::cos(i / 3.0);
            bar->high = std::max(bar->open, bar->close) + 1.0;
            bar->low = std::min(bar->open, bar->close) - 1.0;
            bar->volume = 1000.0;
            data.addBar(bar);
        }
        data.setFullRange();
        return svc;
    }();
    return *services;
}

// Builds 32 rules of the requested depth outside the timed loop, then evaluates them in turn, so
// the time is averaged over many different trees rather than one.
void BM_RuleEvaluate(benchmark::State& state) {
    app::Services& svc = engine();
    const int depth = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<genprg::Rule>> rules;
    for (int i = 0; i < 32; ++i) rules.push_back(std::make_unique<genprg::Rule>(svc, 2, depth));
    std::size_t next = 0;
    for (auto _ : state) {
        const nodes::SignalVector& signals = rules[next]->evaluate();
        benchmark::DoNotOptimize(signals.size());
        // Wraps after the 32nd rule: 31 becomes 0.
        next = (next + 1) % rules.size();
    }
    // Each iteration is one rule evaluation.
    state.SetItemsProcessed(state.iterations());
    // Taken from the first rule only; the trees are full, so every rule of one depth has the same
    // node count.
    state.counters["nodes"] = rules.front()->getLength();
}
// Runs depths 1, 2, 3, 4 and 5.
BENCHMARK(BM_RuleEvaluate)->DenseRange(1, 5);

} // namespace
