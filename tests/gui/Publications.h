#pragma once
// Results published through the generation data cache the way the search thread publishes them,
// for the result pages' tests: made-up rule texts and a trade log over the bars in use.
#include "genprog/GenDataCache.h"
#include "invest/TradeLog.h"

#include <memory>
#include <string>

namespace app {
class Services;
}

namespace gui_testing {

// A trade log over every bar in use: rows trades alternating out of the market and long (one bar
// each, then the rest of the bars out), equity swinging around base, close figures from tag.
std::shared_ptr<invest::TradeLog> madeUpTradeLog(app::Services& svc, std::size_t rows, double base);

struct Publication {
    std::string tag;    // starts every rule text
    std::shared_ptr<invest::TradeLog> log;
};

// Publishes as the search thread does: the update events are queued, not handled.
void publishNow(app::Services& svc, const Publication& publication);
// The same from a thread of its own; returns once it is published.
void publish(app::Services& svc, const Publication& publication);

// The rule text the publication puts at position i of a kind.
std::string ruleText(const Publication& publication, int kind, std::size_t i);

} // namespace gui_testing
