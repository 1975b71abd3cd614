// XMASTER reader: the input is the extended index beside an EMASTER without records.
#include "FuzzEngine.h"

#include "data/DataStatus.h"
#include "data/StockData.h"
#include "data/StockMeta.h"

// The engine and its scratch folder persist across inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::Engine engine;
    static const bool ready = [] {
        // Written once: an EMASTER one record long, all zero bytes, so only XMASTER supplies the
        // entries.
        engine.scratch.write("EMASTER", std::string(qvdata::StockMeta::emasterRecordSize, '\0'));
        return true;
    }();
    (void)ready;
    // Replaced on every input.
    engine.scratch.write("XMASTER", data, size);
    auto& stock = engine.svc().stockData();
    (void)stock.loadDirectory();
    // Every entry the directory load produced is looked up again by its own symbol.
    for (const auto& entry : stock.masterList()) (void)stock.reader().stockFind(entry->symbol);
    engine.svc().dataStatus().take();
    return 0;
}
