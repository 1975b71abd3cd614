#pragma once
// One record of the trade log. The broker and the account fill a working copy of it, the
// transaction context, while an order is made; the trade log records copies of that context.
#include "invest/OrderType.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace invest {

struct Transaction {
    boost::gregorian::date date{boost::date_time::not_a_date_time};
    OrderType orderType = OrderType::accountOpen;
    // Always a static text (or empty), so recording a bar never allocates.
    const char* description = "";
    double quantity = 0.0; // signed: negative for a short
    double price = 0.0;
    double tradeFee = 0.0;
    double equity = 0.0;
};

// The context belongs to one simulation (its broker), never to the process.
using TransactionContext = Transaction;

} // namespace invest
