// Each indicator class computed once over 5,500 bars of the sample data (GE, the last 5,500
// bars), with the caches emptied before every computation. The "per_bar" counter is the time
// per bar in use.
#include "app/QvConfigMgr.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "data/StockData.h"
#include "indicators/ADX.h"
#include "indicators/ADXR.h"
#include "indicators/EMA.h"
#include "indicators/MACD.h"
#include "indicators/PVData.h"
#include "indicators/RSI.h"
#include "indicators/SAR.h"
#include "indicators/SMA.h"
#include "indicators/STOCH.h"
#include "indicators/TMA.h"
#include "indicators/WILLR.h"
#include "indicators/WMA.h"
#include "nodes/BitsetCache.h"
#include "nodes/IndctrResults.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Width of the range in use; the sample must hold at least this many bars.
constexpr std::size_t barsInUse = 5500;

// Services over a scratch folder with the sample security loaded and narrowed to 5,500 bars.
app::Services& sampleEngine() {
    // Built on the first call and shared by every benchmark here; throws if the sample security
    // has fewer than barsInUse bars.
    static std::unique_ptr<app::Services> services = [] {
        const auto scratch = std::filesystem::temp_directory_path() / "quorvex-bench-indicators";
        std::filesystem::create_directories(scratch / "docs");
        app::StartupOptions options;
        options.config.documentsFolder = (scratch / "docs").string();
        options.config.configFile = (scratch / "quorvex.ini").string();
        options.config.settingsFile = (scratch / "settings.ini").string();
        options.config.logSystemInfo = false;
        options.overrides = {{"Seed", "1"}};
        auto s = std::make_unique<app::Services>(options);
        // QV_SOURCE_DIR comes from the build, so the sample data is read from the source tree.
        s->config().settings().pathToStock = std::string(QV_SOURCE_DIR) + "/data/Sample Data/";
        s->config().settings().stockSym = "GE";
        s->stockData().loadDirectory();
        s->stockData().loadData();
        auto& data = s->data();
        if (data.size() < barsInUse) throw std::runtime_error("the sample security did not load");
        // Moves the start of the range in use to bar size() minus 5,500, looked up by its Julian
        // day. For example, with 15,000 bars it starts at bar 9,500, leaving the last 5,500.
        data.findDate(static_cast<unsigned long>(data.getDate(data.size() - barsInUse).julian_day()),
                      qvdata::ChangeType::start);
        return s;
    }();
    return *services;
}

using Make = std::function<void(app::Services&)>;

// Clears the indicator results before every computation, so each constructor runs against an empty
// result cache instead of reusing the previous iteration's output.
void computeOnce(benchmark::State& state, const Make& make) {
    auto& svc = sampleEngine();
    for (auto _ : state) {
        svc.indctrResults().clear();
        make(svc);
    }
    // Bars in use times iterations over time, then inverted, gives the time spent per bar.
    state.counters["per_bar"] = benchmark::Counter(static_cast<double>(svc.data().barsInUse()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// Element passed to the price-based indicators: code 'C', named close.
const qvdata::ElemType closeElem{'C', "close"};

} // namespace

using namespace indicator;

// Each capture builds one indicator as a temporary; only its construction is timed. The numbers
// are the periods in the names.
BENCHMARK_CAPTURE(computeOnce, SMA_50, [](app::Services& s) { SMA(s, asGiven, 50u, closeElem); });
// EMA takes the element before the period, unlike SMA, WMA and TMA.
BENCHMARK_CAPTURE(computeOnce, EMA_50, [](app::Services& s) { EMA(s, asGiven, closeElem, 50u); });
BENCHMARK_CAPTURE(computeOnce, WMA_50, [](app::Services& s) { WMA(s, asGiven, 50u, closeElem); });
BENCHMARK_CAPTURE(computeOnce, TMA_50, [](app::Services& s) { TMA(s, asGiven, 50u, closeElem); });
BENCHMARK_CAPTURE(computeOnce, RSI_14, [](app::Services& s) { RSI(s, asGiven, 14u); });
BENCHMARK_CAPTURE(computeOnce, STOCH_14_3, [](app::Services& s) { STOCH(s, asGiven, 14u, 3u); });
BENCHMARK_CAPTURE(computeOnce, WILLR_14, [](app::Services& s) { WILLR(s, asGiven, 14u); });
// MACD is built from the services alone, with no period given here.
BENCHMARK_CAPTURE(computeOnce, MACD, [](app::Services& s) { MACD{s}; });
BENCHMARK_CAPTURE(computeOnce, ADX_14, [](app::Services& s) { ADX(s, asGiven, 14u); });
BENCHMARK_CAPTURE(computeOnce, ADXR_14, [](app::Services& s) { ADXR(s, asGiven, 14u); });
// The conventional Parabolic SAR acceleration step 0.02 and cap 0.2.
BENCHMARK_CAPTURE(computeOnce, SAR, [](app::Services& s) { SAR(s, asGiven, 0.02, 0.2); });
// Price data for the close element only, as a baseline for the indicators above.
BENCHMARK_CAPTURE(computeOnce, PRICE, [](app::Services& s) { PVData(s, closeElem); });
