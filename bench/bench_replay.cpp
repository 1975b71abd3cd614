// Speed of one replay of fixed signals through the investor, broker, account and trade log
// over 5,500 bars, as a program evaluation runs it (fresh trade log and investor each time).
#include "app/Services.h"
#include "app/Startup.h"
#include "data/DataContainer.h"
#include "data/StockPriceData.h"
#include "invest/Investor.h"
#include "invest/TradeLog.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Heap allocations made by this program, to show that a replay's count does not grow with bars.
// The replaced operators pair malloc with free; g++ cannot see that and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<std::size_t> allocations{0};

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr std::size_t barCount = 5500;

enum class Pattern { none, every20, reversal5 };

// Services over a throw-away folder, with 5,500 bars of a price that wanders between 30 and 70.
struct ReplayEngine {
    ReplayEngine() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvex-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        app::StartupOptions options;
        options.config.documentsFolder = folder;
        options.config.configFile = folder + "/quorvex.ini";
        options.config.settingsFile = folder + "/settings.ini";
        options.config.logSystemInfo = false;
        services = std::make_unique<app::Services>(options);
        auto& data = services->data();
        boost::gregorian::date day(2000, 1, 3);
        for (std::size_t i = 0; i < barCount; ++i, day += boost::gregorian::days(1)) {
            auto bar = std::make_shared<qvdata::StockPriceData>();
            const double x = static_cast<double>(i);
            bar->date = day;
            bar->open = 50.0 + 15.0 * std::sin(x / 37.0) + 5.0 * std::sin(x / 5.3);
            bar->close = bar->open + 0.5 * std::sin(x / 3.1);
            bar->high = std::max(bar->open, bar->close) + 0.25;
            bar->low = std::min(bar->open, bar->close) - 0.25;
            data.addBar(bar);
        }
        data.setFullRange();
    }
    ~ReplayEngine() {
        services.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    std::unique_ptr<app::Services> services;
};

ReplayEngine& engine() {
    static ReplayEngine e;
    return e;
}

// Signal vectors in the rule order of tradesAllowed (0 both, 1 long, 2 short).
std::vector<invest::SignalVector> makeSignals(int tradesAllowed, Pattern pattern) {
    const std::size_t count = tradesAllowed == 0 ? 4 : 2;
    std::vector<invest::SignalVector> s(count, invest::SignalVector(barCount));
    for (std::size_t k = 0; k < barCount; ++k) {
        if (pattern == Pattern::every20) {
            // enter at the start of every 20 bars, exit ten bars later; both sides alternate
            const bool enter = k % 20 == 0, exit = k % 20 == 10;
            const bool shortTurn = tradesAllowed == 0 && (k / 20) % 2 == 1;
            s[shortTurn ? 2 : 0][k] = enter;
            s[shortTurn ? 3 : 1][k] = exit;
        } else if (pattern == Pattern::reversal5) {
            if (tradesAllowed == 0) {
                // long and short entries alternate every 5 bars: each one reverses the position
                if (k % 5 == 0) s[(k / 5) % 2 == 0 ? 0 : 2][k] = true;
            } else {
                // one direction cannot reverse: enter and exit every 5 bars
                if (k % 5 == 0) s[(k / 5) % 2 == 0 ? 0 : 1][k] = true;
            }
        }
    }
    return s;
}

void BM_Replay(benchmark::State& state) {
    const int tradesAllowed = static_cast<int>(state.range(0));
    const auto pattern = static_cast<Pattern>(state.range(1));
    auto& services = *engine().services;
    auto& config = services.config();
    config.settings().TradesAllowed = tradesAllowed;
    const auto signals = makeSignals(tradesAllowed, pattern);
    std::size_t transactions = 0;
    const std::size_t allocationsBefore = allocations.load();
    for (auto _ : state) {
        auto tradeLog = std::make_shared<invest::TradeLog>(config, services.errors(), services.logger(), services.data());
        invest::Investor investor(config, services.errors(), services.logger(), services.data(), tradeLog);
        benchmark::DoNotOptimize(investor.processOrders(signals));
        transactions = tradeLog->transactions().size();
    }
    // Shown with an SI prefix: "15n" is 15 ns per bar.
    state.counters["time_per_bar"] = benchmark::Counter(
        static_cast<double>(barCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["records"] = static_cast<double>(transactions);
    state.counters["allocs_per_replay"] =
        static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
}

} // namespace

// Arguments: TradesAllowed (0 both, 1 long, 2 short), pattern (0 none, 1 every 20, 2 reversal every 5).
BENCHMARK(BM_Replay)
    ->ArgNames({"trades", "pattern"})
    ->ArgsProduct({{1, 2, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
