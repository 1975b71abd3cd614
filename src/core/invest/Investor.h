#pragma once
// Replays one trading program over the bars of its trade log's window (the range in use, or a
// part of it): turns its signal vectors bar by bar into orders filled at the next bar's open,
// lets the broker mark the position at every close, forces the exits the broker asks for, and
// closes the account after the last bar.
#include "invest/Broker.h"
#include "invest/OrderType.h"

#include "data/BarWindow.h"

#include "nodes/SignalVector.h"

#include <array>
#include <cassert>
#include <memory>
#include <vector>

namespace app {
class ErrorReporter;
class Logger;
class QvConfigMgr;
} // namespace app
namespace qvdata {
class DataContainer;
class StockPriceData;
} // namespace qvdata

namespace invest {

class TradeLog;

// One bit per bar in use (bit k is bar dataStartIndex + k); the rules' own type, so a rule's
// signals reach the investor by a plain copy.
using SignalVector = nodes::SignalVector;

class Investor {
public:
    using Block = SignalVector::block_type;

    // The trade log is the evaluated program's fresh one; the broker and account are built here.
    Investor(const app::QvConfigMgr& config, app::ErrorReporter& errors, app::Logger& logger,
             const qvdata::DataContainer& data, std::shared_ptr<TradeLog> tradeLog);

    // Runs the whole replay; returns the signal conflict ratio (0 to 1). The vectors are in the
    // rule order of TradesAllowed: 4 (enter long, exit long, enter short, exit short) or 2; bit k
    // is the window's bar first + k.
    double processOrders(const std::vector<SignalVector>& signalsVectIn);

private:
    double conflictRatio(const std::vector<SignalVector>& signals) const;
    void executePending(boost::gregorian::date thisDate, double open);
    void decide(std::size_t k);
    // Bit k of signal n, read from its copied blocks.
    bool isSet(std::size_t n, std::size_t k) const {
        constexpr std::size_t bits = 8 * sizeof(Block);
        return ((*signals_[n])[k / bits] >> (k % bits)) & 1u;
    }
    // Points triggers_ at the signals each state's decision reads; false when they are not all known.
    bool setTriggers();
    void forceExit();
    void push(OrderType code) { pendTradeVect_.push(code); }
    void pushPair(OrderType first, OrderType second) {
        push(first);
        push(second);
    }

    // The orders waiting for the next open: never more than two, so they live in place.
    class PendingOrders {
    public:
        void push(OrderType code) {
            assert(count_ < codes_.size() && "at most two pending orders");
            codes_[count_++] = code;
        }
        void clear() { count_ = 0; }
        bool empty() const { return count_ == 0; }
        std::size_t size() const { return count_; }
        OrderType operator[](std::size_t i) const { return codes_[i]; }
        const OrderType* begin() const { return codes_.data(); }
        const OrderType* end() const { return codes_.data() + count_; }

    private:
        std::array<OrderType, 2> codes_{};
        std::size_t count_ = 0;
    };

    app::ErrorReporter& errors_;
    app::Logger& logger_;
    const qvdata::DataContainer& data_;
    qvdata::BarWindow window_;
    Broker broker_;
    PendingOrders pendTradeVect_;
    std::array<const std::vector<Block>*, 4> signals_{};
    // By account state: the bars on which its decision may order anything.
    std::array<const std::vector<Block>*, 3> triggers_{};
    int tradesType_ = 0;
};

} // namespace invest
