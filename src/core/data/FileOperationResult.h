#pragma once
// Result codes of the market-data readers and loaders (the numbers are stored and compared).
namespace qvdata {

enum FileOperationResult : int {
    NoResult = 0,
    FileNotFound = 1,
    DirectoryLoaded = 2,
    DirectoryNotFound = 3,
    ParseFailed = 5,
    ParseSucceeded = 6,
    Loading = 9,
    DataLoaded = 10,
    StockNotFound = 11,
    StockFound = 12,
    BadData = 13,
};

} // namespace qvdata
