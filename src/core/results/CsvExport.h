#pragma once
// The best system's trades and equity curve as CSV for spreadsheets and scripts: a header line,
// numbers with a dot in the shortest form that reads back to the same double, dates YYYY-MM-DD.
// After an out-of-sample check the held-out replay follows the searched one, marked in "Part".
#include <string>

namespace genprg {
struct GenSnapshot;
}
namespace qvdata {
class DataContainer;
}

namespace results {

// "Part,Trade Type,Entry Date,Exit Date,Profit,Reason,Equity": one line per row of the trades
// list; a date that does not apply is empty. The snapshot must hold a best trade log.
std::string tradesCsv(const genprg::GenSnapshot& snapshot);

// "Date,Part,Equity,Buy and Hold": one line per bar replayed; the yardstick's column is empty
// where it is not known.
std::string equityCsv(const genprg::GenSnapshot& snapshot, const qvdata::DataContainer& data);

// The shortest text that reads back to the same double ("inf", "-inf", "nan" for the others).
std::string csvNumber(double value);

} // namespace results
