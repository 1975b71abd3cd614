#pragma once
// The --indicator argument of quorvex-cli: which indicator class, with which parameters, taken as
// given. Built through the engine's own indicator classes, so the values come from the same
// code and cache as in a search.
#include "indicators/Indicator.h"

#include <string>
#include <vector>

namespace app {
class Services;
}

namespace cli {

struct IndicatorRequest {
    std::string kind;           // SMA, EMA, ..., PRICE, NUMBER
    std::vector<long> integers; // periods, or the level of NUMBER
    std::vector<double> reals;  // SAR's step and maximum
    char field = 'C';           // O, H, L or C where the kind reads one element
};

// The accepted forms, for usage messages.
extern const char* const indicatorForms;

// Throws UsageError naming the accepted forms when the text is not one of them.
IndicatorRequest parseIndicatorRequest(const std::string& text);

// Constructs the indicator, which computes its results into the cache.
indicator::IndicatorPtr buildIndicator(app::Services& services, const IndicatorRequest& request);

} // namespace cli
