// CSV reader and converter: the input is a CSV price file. What the converter writes must read
// back through the price reader to the same bars; what it refuses must leave nothing behind.
#include "FuzzEngine.h"

#include "data/CsvPrices.h"
#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/Mbf.h"
#include "data/MetaStockWriter.h"
#include "data/StockData.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

// Aborting makes the fuzzer record the input as a failure and print the reason first.
[[noreturn]] void fail(const std::string& what) {
    std::cerr << what << "\n";
    std::abort();
}

// The value a bar holds after passing through the MBF encoding, so comparisons allow for its loss
// of precision.
double stored(double v) { return qvdata::mbf::toDouble(*qvdata::mbf::fromDouble(v)); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::Engine engine;
    engine.scratch.write("p.csv", data, size);
    std::vector<qvdata::CsvBar> bars;
    try {
        // A file the CSV reader rejects is not a failure; the input is simply done.
        bars = qvdata::readCsvPrices(engine.scratch.file("p.csv"));
    } catch (const qvdata::CsvError&) {
        return 0;
    }
    const std::string dir = engine.scratch.file("ms");
    // Picks 5, 6 or 7 fields from the input size: size 10 gives 6.
    const unsigned fields = 5 + static_cast<unsigned>(size % 3);
    try {
        qvdata::addSecurity(dir, {"CSV", "Csv", fields, 1}, bars);
    } catch (const qvdata::WriteError&) {
        // A refused conversion must not leave a partial directory behind.
        if (std::filesystem::exists(dir)) fail("a refused conversion left " + dir + " behind");
        return 0;
    }
    auto& svc = engine.svc();
    svc.config().settings().pathToStock = dir + "/";
    svc.config().settings().stockSym = "CSV";
    svc.config().settings().timeFrame = "D";
    (void)svc.stockData().loadDirectory();
    svc.stockData().loadData();
    const std::string messages = svc.dataStatus().take();
    // Conversion succeeded, so the written security must load.
    if (svc.stockData().dataResult() != qvdata::DataLoaded) fail("the converted file does not load:\n" + messages);
    const auto& loaded = svc.data();
    if (loaded.size() != bars.size()) fail("bars lost in the conversion");
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const auto& got = *loaded.getBar(i);
        const auto& want = bars[i];
        // Dates must match exactly and prices after MBF rounding; open is compared only when there
        // are six or more fields.
        if (got.date != want.date || got.high != stored(want.high) || got.low != stored(want.low) ||
            got.close != stored(want.close) || (fields >= 6 && got.open != stored(want.open)))
            fail("bar " + std::to_string(i) + " of line " + std::to_string(want.line) + " reads back differently");
    }
    // The engine persists across inputs, so the directory is removed to give the next conversion a
    // clean start.
    std::filesystem::remove_all(dir);
    return 0;
}
