// EMASTER reader: the input is the index file of a directory without XMASTER; every security
// it lists is looked up by symbol.
#include "FuzzEngine.h"

#include "data/DataStatus.h"
#include "data/StockData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::Engine engine;
    engine.scratch.write("EMASTER", data, size);
    auto& stock = engine.svc().stockData();
    (void)stock.loadDirectory();
    for (const auto& entry : stock.masterList()) (void)stock.reader().stockFind(entry->symbol);
    engine.svc().dataStatus().take();
    return 0;
}
