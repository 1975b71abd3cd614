/*
 * Maps order codes to display texts by switch: orderDescription gives the broker's record text and
 * orderName the trade log's name. A code without a case yields nullptr, and that includes
 * accountOpen and accountClose in the description switch.
 */
#include "invest/OrderType.h"

namespace invest {

const char* orderDescription(OrderType type) {
    switch (type) {
    case OrderType::enterLong: return "Enter Long order";
    case OrderType::exitLong: return "Exit Long order";
    case OrderType::enterShort: return "Enter Short order";
    case OrderType::exitShort: return "Exit Short order";
    case OrderType::enterOut: return "EnterOut";
    case OrderType::exitOut: return "ExitOut";
    // The same code is described as a vetoed short order here but named "No Change" below.
    case OrderType::noChange: return "Vetoed short order";
    case OrderType::noOrder: return "No order";
    default: return nullptr;
    }
}

const char* orderName(OrderType type) {
    switch (type) {
    case OrderType::enterLong: return "Enter Long";
    case OrderType::exitLong: return "Exit Long";
    case OrderType::enterShort: return "Enter Short";
    case OrderType::exitShort: return "Exit Short";
    case OrderType::enterOut: return "EnterOut";
    case OrderType::exitOut: return "ExitOut";
    case OrderType::accountOpen: return "Account Open";
    case OrderType::accountClose: return "Account Close";
    case OrderType::noChange: return "No Change";
    case OrderType::noOrder: return "No order";
    default: return nullptr;
    }
}

} // namespace invest
