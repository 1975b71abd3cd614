#pragma once
// The process-wide services of one engine. A front end builds one at start-up (running the
// start-up sequence) and hands references to the engine objects; each test builds its own.
#include "app/DataUtility.h"
#include "app/ErrorReporter.h"
#include "app/InterruptionPoints.h"
#include "app/Logger.h"
#include "app/ProgressPulse.h"
#include "app/QvConfigMgr.h"
#include "app/SearchControl.h"
#include "app/SearchStatus.h"
#include "app/Startup.h"

#include <memory>

namespace genprg {
class GenDataCache;
class Population;
class Random;
}
namespace qvdata {
class DataContainer;
class DataStatus;
class StockData;
} // namespace qvdata
namespace nodes {
class IndctrResults;
class BitsetCache;
class IndNodeMap;
class LogNodeMap;
class PendingSignals;
} // namespace nodes

namespace qvs {
class Qvs;
}

namespace app {

class Services {
public:
    explicit Services(const StartupOptions& options = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    Logger& logger() { return logger_; }
    DataUtility& util() { return util_; }
    QvConfigMgr& config() { return *config_; }
    ErrorReporter& errors() { return errors_; }
    SearchControl& control() { return control_; }
    SearchStatus& status() { return *status_; }
    ProgressPulse& pulse() { return pulse_; }
    // Where the search thread may be interrupted (the search driver and the population).
    InterruptionPoints& interruptionPoints() { return interruptionPoints_; }
    // Created and seeded on first use (the seed line is logged then).
    genprg::Random& random();
    qvdata::DataStatus& dataStatus() { return *dataStatus_; }
    qvdata::DataContainer& data() { return *data_; }
    // Indicator results and node signals, each computed once per English text and range in use.
    nodes::IndctrResults& indctrResults() { return *indctrResults_; }
    nodes::BitsetCache& bitsetCache() { return *bitsetCache_; }
    // New nodes' signals waiting to be computed on every thread (a parallel search step).
    nodes::PendingSignals& pendingSignals() { return *pendingSignals_; }
    // The tables new nodes draw their types from; created on first use.
    nodes::IndNodeMap& indNodeMap();
    nodes::LogNodeMap& logNodeMap();
    // The generation data cache and the population, created on first use.
    genprg::GenDataCache& genDataCache();
    genprg::Population& population();
    // The search driver, created on first use.
    qvs::Qvs& searchDriver();
    // Grow/full alternation of "CreationType" 3 across every program of the process.
    int& creationAlternation() { return creationAlternation_; }
    // The market-data loader (directory index and price loads); created on first use.
    qvdata::StockData& stockData();

private:
    Logger logger_;
    DataUtility util_{logger_};
    ErrorReporter errors_{logger_};
    std::unique_ptr<QvConfigMgr> config_;
    SearchControl control_;
    std::unique_ptr<SearchStatus> status_;
    ProgressPulse pulse_;
    InterruptionPoints interruptionPoints_;
    std::unique_ptr<genprg::Random> random_;
    std::unique_ptr<qvdata::DataStatus> dataStatus_;
    std::unique_ptr<qvdata::DataContainer> data_;
    std::unique_ptr<nodes::IndctrResults> indctrResults_;
    std::unique_ptr<nodes::BitsetCache> bitsetCache_;
    std::unique_ptr<nodes::PendingSignals> pendingSignals_;
    std::unique_ptr<nodes::IndNodeMap> indNodeMap_;
    std::unique_ptr<nodes::LogNodeMap> logNodeMap_;
    std::unique_ptr<qvdata::StockData> stockData_;
    std::unique_ptr<genprg::GenDataCache> genDataCache_;
    // Last, so its programs go before the maps and caches their nodes came from.
    std::unique_ptr<genprg::Population> population_;
    // After the population it runs; a front end joins the search thread before it goes.
    std::unique_ptr<qvs::Qvs> searchDriver_;
    int creationAlternation_ = 0;
};

} // namespace app
