// Loading the sample General Electric history (about 15,000 daily bars) through StockData.
#include "app/Services.h"
#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/StockData.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Discards every event, since there is no window to notify.
struct DropSink : app::EventSink {
    void post(int, int) override {}
};

// The services are built once outside the loop; each iteration times one loadData() and the status
// read after it. All three sinks drop their events so notification costs stay out of the timing.
void BM_LoadGeneralElectric(benchmark::State& state) {
    const auto tmp = std::filesystem::temp_directory_path() / "quorvex-bench-load";
    std::filesystem::create_directories(tmp / "docs");
    app::StartupOptions options;
    options.config.documentsFolder = (tmp / "docs").string();
    options.config.configFile = (tmp / "quorvex.ini").string();
    options.config.settingsFile = (tmp / "settings.ini").string();
    options.config.logSystemInfo = false;
    app::Services services(options);
    DropSink sink;
    services.pulse().setDataLoadSink(&sink);
    services.status().setSink(&sink);
    auto& stock = services.stockData();
    stock.setPageSink(&sink);
    auto& settings = services.config().settings();
    settings.pathToStock = QV_SOURCE_DIR "/data/Sample Data/";
    settings.stockSym = "GE";
    settings.timeFrame = "D";
    // After SkipWithError the benchmark loop runs no iterations.
    if (stock.loadDirectory() != qvdata::DirectoryLoaded) state.SkipWithError("sample data not found");
    for (auto _ : state) {
        stock.loadData();
        // The status text is taken after each load, as the fuzz targets do after loading.
        services.dataStatus().take();
        benchmark::DoNotOptimize(services.data().size());
    }
    state.counters["bars"] = static_cast<double>(services.data().size());
    // Removes the scratch folder after the last iteration.
    std::filesystem::remove_all(tmp);
}
BENCHMARK(BM_LoadGeneralElectric)->Unit(benchmark::kMillisecond);

} // namespace
