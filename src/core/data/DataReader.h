#pragma once
// A reader of a data directory: its index of securities and the prices of the chosen one.
#include "data/FileOperationResult.h"

#include <string>

namespace qvdata {

class DataReader {
public:
    DataReader() = default;
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;
    virtual ~DataReader() = default;

    // Reads the index files into a fresh master list.
    [[nodiscard]] virtual FileOperationResult readMaster() = 0;
    // Reads the current security's price file into the data container.
    [[nodiscard]] virtual FileOperationResult loadData() = 0;
    // Makes the security with exactly this symbol the current one (StockFound or StockNotFound).
    // Real directories list a symbol more than once: the record of that name and time frame is
    // taken when there is one, else the first record of the symbol.
    [[nodiscard]] virtual FileOperationResult stockFind(const std::string& symbol, const std::string& name = {},
                                                        const std::string& timeFrame = {}) = 0;
    virtual std::string issueName() const = 0;
    virtual std::string longName() const = 0;
};

} // namespace qvdata
