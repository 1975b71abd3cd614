#include "app/Services.h"

#include "data/DataContainer.h"
#include "data/DataStatus.h"
#include "data/StockData.h"
#include "genprog/Random.h"

namespace app {

Services::Services(const StartupOptions& options)
    : config_(startUp(logger_, util_, options)),
      status_(std::make_unique<SearchStatus>(errors_, *config_)),
      dataStatus_(std::make_unique<qvdata::DataStatus>(control_)),
      data_(std::make_unique<qvdata::DataContainer>(*config_, errors_, *dataStatus_)) {}

Services::~Services() = default;

genprg::Random& Services::random() {
    if (!random_) random_ = std::make_unique<genprg::Random>(*config_, logger_);
    return *random_;
}

} // namespace app

namespace app {

qvdata::StockData& Services::stockData() {
    if (!stockData_)
        stockData_ = std::make_unique<qvdata::StockData>(*config_, *dataStatus_, *status_, errors_, *data_, control_,
                                                         pulse_, logger_);
    return *stockData_;
}

} // namespace app
