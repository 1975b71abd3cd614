#pragma once
// The market-data entry point: loads a data directory's list of securities and the chosen
// security's prices, turns the readers' results into data-status messages, sets the Start
// flags, empties the engine's caches and notifies the status display and the stock page.
#include "data/DataDirectory.h"
#include "data/FileOperationResult.h"
#include "data/MasterFileData.h"
#include "data/StockMeta.h"
#include "data/StockPriceData.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace app {
class ErrorReporter;
struct EventSink;
class Logger;
class ProgressPulse;
class QvConfigMgr;
class SearchStatus;
struct SearchControl;
} // namespace app

namespace qvdata {

class DataContainer;
class DataStatus;

class StockData {
public:
    StockData(app::QvConfigMgr& config, DataStatus& status, app::SearchStatus& searchStatus, app::ErrorReporter& errors,
              DataContainer& data, app::SearchControl& control, app::ProgressPulse& pulse, app::Logger& logger);

    // Reads the index of pathToStock into the master list; returns the directory result.
    FileOperationResult loadDirectory();
    // Loads the prices of the security stockSym. Loads are serialised by the loader's lock.
    void loadData();

    FileOperationResult directoryResult() const { return directoryResult_.load(); }
    FileOperationResult dataResult() const { return dataResult_.load(); }
    const MasterList& masterList() const { return masterList_; }
    const std::vector<ElemType>& elemTypes() const { return qvdata::elemTypes(); }
    StockMeta& reader() { return reader_; }

    // Where the completion event of every load step goes (the stock page).
    void setPageSink(app::EventSink* sink) { pageSink_.store(sink); }
    // Called whenever a load ends, to empty the indicator-results and signal caches.
    void addCacheClearer(std::function<void()> clear) { cacheClearers_.push_back(std::move(clear)); }

private:
    int getStckSym();
    int stockFind(const std::string& symbol);
    FileOperationResult readData();
    void reviseStatusDsp();
    void nothingToRead();
    void clearCaches();

    app::QvConfigMgr& config_;
    MasterList masterList_;
    DataStatus& status_;
    std::vector<std::function<void()>> cacheClearers_;
    app::SearchStatus& searchStatus_;
    app::ErrorReporter& errors_;
    DataContainer& data_;
    app::SearchControl& control_;
    app::ProgressPulse& pulse_;
    app::Logger& logger_;
    StockMeta reader_;
    DataDirectory directory_;
    std::atomic<FileOperationResult> directoryResult_{FileNotFound};
    std::atomic<FileOperationResult> dataResult_{FileNotFound};
    std::atomic<app::EventSink*> pageSink_{nullptr};
    std::mutex loadLock_;
};

} // namespace qvdata
