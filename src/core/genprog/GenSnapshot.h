#pragma once
// One publication of the search's results to the front end: never changed once published, so a
// reader holding it can never see half of one publication and half of the next.
#include "results/Formulas.h"

#include <map>
#include <memory>

namespace invest {
class TradeLog;
struct BuyAndHold;
} // namespace invest

namespace genprg {

// Rule texts by kind: 0 English, 1 MetaStock.
using FormulasMap = std::map<int, Formulas>;

struct GenSnapshot {
    int generation = 0;
    FormulasMap formulas;
    // The best program's trade log with its trades compiled; empty after a reset.
    std::shared_ptr<const invest::TradeLog> bestTradeLog;
    // Buying and holding over the bars the search saw; set from the start of a search on.
    std::shared_ptr<const invest::BuyAndHold> buyAndHold;
    // With bars held out of the search: the final best program's replay on them (trades
    // compiled) and buying and holding over them; set once the search has ended.
    std::shared_ptr<const invest::TradeLog> outOfSampleTradeLog;
    std::shared_ptr<const invest::BuyAndHold> outOfSampleBuyAndHold;
};

} // namespace genprg
