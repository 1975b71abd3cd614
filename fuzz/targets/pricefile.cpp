// Price-file reader with the integrity checks. The first input byte chooses the security (field
// count 4 to 8) and the time frame (daily or weekly); the rest is its price file.
#include "FuzzEngine.h"

#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/StockData.h"
#include "data/StockMeta.h"

namespace {

// An index of five securities, F4 to F8, with 4 to 8 fields in files f1.dat to f5.dat.
std::string index() {
    std::string out(qvdata::StockMeta::emasterRecordSize, '\0');
    for (int fields = 4; fields <= 8; ++fields) {
        std::string rec(qvdata::StockMeta::emasterRecordSize, '\0');
        rec[0] = rec[1] = '6';
        rec[2] = static_cast<char>(fields - 3);
        rec[6] = static_cast<char>(fields);
        rec.replace(11, 2, "F" + std::to_string(fields));
        rec.replace(32, 5, "Fuzzy");
        rec[60] = 'D';
        out += rec;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::Engine engine;
    static const bool ready = [] {
        engine.scratch.write("EMASTER", index());
        (void)engine.svc().stockData().loadDirectory();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const int fields = 4 + data[0] % 5;
    auto& settings = engine.svc().config().settings();
    settings.stockSym = "F" + std::to_string(fields);
    settings.timeFrame = (data[0] & 0x80) ? "W" : "D";
    engine.scratch.write("f" + std::to_string(fields - 3) + ".dat", data + 1, size - 1);
    engine.svc().stockData().loadData();
    auto& bars = engine.svc().data();
    if (!bars.empty()) {
        // What the pages read after a load: the range in use and its dates.
        (void)bars.startDateTextInUse();
        (void)bars.endDateTextInUse();
        (void)bars.getRangeLength();
    }
    engine.svc().dataStatus().take();
    return 0;
}
