/*
 * Builds one engine's services. The constructor runs the start-up sequence for the configuration,
 * then creates the status, data status, data container and the two caches, each from members made
 * before it. Every other service is made on its first access, and each accessor first gets what it
 * needs: the node maps call random(), and the population calls genDataCache().
 */
#include "app/Services.h"

#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/StockData.h"
#include "genprog/GenDataCache.h"
#include "genprog/Population.h"
#include "genprog/Qvs.h"
#include "genprog/Random.h"
#include "nodes/BitsetCache.h"
#include "nodes/IndNodeMap.h"
#include "nodes/IndctrResults.h"
#include "nodes/LogNodeMap.h"
#include "nodes/PendingSignals.h"

namespace app {

// Members are initialised in their declaration order in the header, not in this list's order;
// config_ must come after logger_, util_ and errors_, and the pointers read here after config_, or
// an initializer would dereference a null pointer.
Services::Services(const StartupOptions& options)
    : config_(startUp(logger_, util_, options)),
      status_(std::make_unique<SearchStatus>(errors_, *config_)),
      dataStatus_(std::make_unique<qvdata::DataStatus>(control_)),
      data_(std::make_unique<qvdata::DataContainer>(*config_, errors_, *dataStatus_)),
      indctrResults_(std::make_unique<nodes::IndctrResults>(*data_)),
      bitsetCache_(std::make_unique<nodes::BitsetCache>(*data_)),
      pendingSignals_(std::make_unique<nodes::PendingSignals>()) {}

Services::~Services() = default;

// The check and creation take no lock, so the first call must come from one thread at a time.
genprg::Random& Services::random() {
    if (!random_) random_ = std::make_unique<genprg::Random>(*config_, logger_);
    return *random_;
}

nodes::IndNodeMap& Services::indNodeMap() {
    // Both node maps draw from the same Random, creating it when neither has yet.
    if (!indNodeMap_) indNodeMap_ = std::make_unique<nodes::IndNodeMap>(random(), errors_, logger_);
    return *indNodeMap_;
}

nodes::LogNodeMap& Services::logNodeMap() {
    if (!logNodeMap_) logNodeMap_ = std::make_unique<nodes::LogNodeMap>(random(), errors_, logger_);
    return *logNodeMap_;
}

genprg::GenDataCache& Services::genDataCache() {
    if (!genDataCache_) genDataCache_ = std::make_unique<genprg::GenDataCache>(*config_);
    return *genDataCache_;
}

genprg::Population& Services::population() {
    // The population gets the whole Services object, so it can reach any service.
    if (!population_) population_ = std::make_unique<genprg::Population>(*this, genDataCache());
    return *population_;
}

qvs::Qvs& Services::searchDriver() {
    if (!searchDriver_) searchDriver_ = std::make_unique<qvs::Qvs>(*this);
    return *searchDriver_;
}

qvdata::StockData& Services::stockData() {
    if (!stockData_) {
        stockData_ = std::make_unique<qvdata::StockData>(*config_, *dataStatus_, *status_, errors_, *data_, control_,
                                                         pulse_, logger_);
        // Every load empties both caches, whatever its outcome.
        stockData_->addCacheClearer([this] {
            indctrResults_->clear();
            bitsetCache_->clear();
        });
    }
    return *stockData_;
}

} // namespace app
