#pragma once
// Daily prices from a CSV file with a header line naming its columns: Date (YYYY-MM-DD), Open,
// High, Low, Close and Volume are used, any other column (Adj Close, ...) is ignored. Column
// names are matched in any letter case; cells may be quoted; a UTF-8 byte-order mark is skipped.
#include <boost/date_time/gregorian/gregorian.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace qvdata {

struct CsvBar {
    boost::gregorian::date date;
    double open, high, low, close, volume;
    std::size_t line = 0; // in the CSV file, for messages
};

// A malformed file; the message names the line.
struct CsvError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bars in date order (files written newest first come back oldest first). Throws CsvError.
std::vector<CsvBar> readCsvPrices(const std::string& path);

} // namespace qvdata
