#pragma once
// Adds a security to a MetaStock directory in the layout real files use, so other programs
// read our files too: an EMASTER record and a ".dat" price file for file numbers up to 255,
// an XMASTER record and a ".mwd" price file above.
#include "data/CsvPrices.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvdata {

struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A bar the reader would refuse; line is the bar's CSV line.
struct BarError : WriteError {
    BarError(std::size_t line, const std::string& what) : WriteError(what), line(line) {}
    std::size_t line;
};

struct NewSecurity {
    std::string symbol;
    std::string name;
    unsigned fieldCount = 7;       // 5 (no open), 6, or 7 (open interest 0)
    std::optional<int> fileNumber; // empty: one above the highest number in use
};

// Writes the price file and the index record (creating the directory and index files when
// missing); returns the file number used. Refuses (WriteError, BarError) anything the reader
// would not read back as given: then nothing is left behind, not even a new directory.
// today: the date the reader's "no date after today + 2 days" check is made against.
int addSecurity(const std::string& dir, const NewSecurity& security, const std::vector<CsvBar>& bars,
                boost::gregorian::date today = boost::gregorian::day_clock::local_day());

} // namespace qvdata
