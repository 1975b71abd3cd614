/*
 * Turns the readers' results into the loader's own results, data-status messages and Start state.
 * loadDirectory clears the master list and has DataDirectory fill it through the StockMeta reader.
 * loadData, under loadLock_, looks up the configured symbol in that list and reads its prices. A
 * load that ends with an expected result refreshes the search status, sends a progress pulse and
 * queues a data-loaded event to the page sink.
 */
#include "data/StockData.h"

#include "app/ErrorReporter.h"
#include "app/Events.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "app/SearchControl.h"
#include "app/SearchStatus.h"
#include "data/DataContainer.h"
#include "data/DataStatus.h"

namespace qvdata {

namespace {
const char* const wrongResult = "Wrong FileOperationResult.";
}

StockData::StockData(app::QvConfigMgr& config, DataStatus& status, app::SearchStatus& searchStatus,
                     app::ErrorReporter& errors, DataContainer& data, app::SearchControl& control,
                     app::ProgressPulse& pulse, app::Logger& logger)
    : config_(config), status_(status), searchStatus_(searchStatus), errors_(errors), data_(data), control_(control),
      pulse_(pulse), logger_(logger), reader_(config, status, errors, masterList_, data, logger, pulse),
      directory_(config, errors) {}

FileOperationResult StockData::loadDirectory() {
    // Loading makes reviseStatusDsp disable Start and show not ready until a price load succeeds.
    dataResult_ = Loading;
    reviseStatusDsp();
    masterList_.clear();
    switch (directory_.loadDirectory(reader_)) {
    case FileNotFound: directoryResult_ = FileNotFound; break;
    case DirectoryNotFound:
        // A missing directory is passed on as FileNotFound, with a log entry.
        directoryResult_ = FileNotFound;
        if (app::LogRecord r{logger_.data(), app::level::error}) r << "In StockData::loadDirectory, DirectoryNotFound received.\n";
        break;
    case ParseFailed: directoryResult_ = ParseFailed; break;
    case ParseSucceeded: directoryResult_ = DirectoryLoaded; break;
    default:
        directoryResult_ = NoResult;
        app::reportError(errors_, "StockData::loadDirectory", wrongResult);
    }
    return directoryResult_;
}

void StockData::loadData() {
    std::lock_guard lock(loadLock_);
    // This is cleared first, so any load that does not reach DataLoaded leaves it false.
    control_.securityLoaded = false;
    // getStckSym returns 1 when there is no symbol or the symbol is not listed, 2 when the reader
    // has chosen a security, and 0 after reporting an error.
    const int sym = getStckSym();
    if (sym == 1) {
        nothingToRead();
        return;
    }
    if (sym != 2) {
        app::reportError(errors_, "StockData::loadData (getStckSym)", wrongResult);
        return;
    }
    switch (readData()) {
    case FileNotFound:
    case ParseFailed:
    case Loading:
    // Failed loads also empty the caches, so nothing computed from earlier bars outlives them.
    case BadData: clearCaches(); break;
    case DataLoaded:
        clearCaches();
        control_.securityLoaded = true;
        break;
    default: app::reportError(errors_, "StockData::loadData (readData)", wrongResult);
    }
}

int StockData::getStckSym() {
    const std::string& symbol = config_.settings().stockSym;
    if (symbol.empty()) {
        if (app::LogRecord r{logger_.data(), app::level::error}) r << "Stock symbol empty.\n";
        return 1;
    }
    const int found = stockFind(symbol);
    if (found == 1 || found == 2) return found;
    app::reportError(errors_, "StockData::getStckSym", wrongResult);
    return 0;
}

int StockData::stockFind(const std::string& symbol) {
    const app::UserSettings& settings = config_.settings();
    // The configured data file name and time frame choose among securities that share the symbol;
    // StockMeta::stockFind falls back to the first match.
    switch (reader_.stockFind(symbol, settings.dataFileName, settings.timeFrame)) {
    case StockNotFound: return 1;
    case StockFound: return 2;
    default: app::reportError(errors_, "StockData::stockFind", wrongResult); return 0;
    }
}

FileOperationResult StockData::readData() {
    // StockMeta::loadData requires an empty container.
    data_.clear();
    switch (reader_.loadData()) {
    case FileNotFound:
        dataResult_ = FileNotFound;
        // Errors go before the existing status text, while the bar count is added after it.
        status_.prepend("The data file could not be found.");
        break;
    case ParseFailed:
        dataResult_ = ParseFailed;
        if (app::LogRecord r{logger_.data(), app::level::error}) r << "The parse failed in StockData::readData.\n";
        status_.prepend("An error exists in the data file - the parse failed.");
        break;
    case ParseSucceeded:
        dataResult_ = DataLoaded;
        status_.append("The file contains " + std::to_string(data_.size()) + " bars of data.");
        break;
    case BadData:
        dataResult_ = BadData;
        status_.prepend("Data file error - bad data was found.");
        break;
    default:
        dataResult_ = NoResult;
        app::reportError(errors_, "StockData::readData", wrongResult);
    }
    reviseStatusDsp();
    return dataResult_;
}

void StockData::reviseStatusDsp() {
    switch (dataResult_.load()) {
    case FileNotFound:
    case ParseFailed:
    case Loading:
    case BadData:
        control_.canStart = false;
        searchStatus_.updateStatus(app::SearchState::notReady);
        break;
    case DataLoaded:
        control_.canStart = true;
        searchStatus_.updateStatus(app::SearchState::selected);
        break;
    // An unexpected result is reported, and neither the pulse nor the event is sent.
    default: app::reportError(errors_, "StockData::reviseStatusDsp", wrongResult); return;
    }
    pulse_.dataLoadDone();
    app::queueEvent(pageSink_.load(), app::events::typeRefresh, app::events::idDataLoaded);
}

void StockData::nothingToRead() {
    // The chosen security cannot be read: what an earlier load left must not stay in use under
    // its name. The data result stays as it was.
    data_.clear();
    clearCaches();
    status_.prepend(config_.settings().stockSym.empty()
                        ? "This security has no symbol in the master file, so it cannot be loaded."
                        : "This security is not listed in the master file.");
    // These are the same display changes as a failed load in reviseStatusDsp, made directly here
    // because dataResult_ is left alone.
    control_.canStart = false;
    searchStatus_.updateStatus(app::SearchState::notReady);
    pulse_.dataLoadDone();
    app::queueEvent(pageSink_.load(), app::events::typeRefresh, app::events::idDataLoaded);
}

void StockData::clearCaches() {
    // The clearers run in the order they were added.
    for (const auto& clear : cacheClearers_) clear();
}

} // namespace qvdata
