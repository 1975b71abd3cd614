#include "invest/Investor.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "data/DataContainer.h"
#include "invest/TradeLog.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdlib>

#include <boost/date_time/gregorian/gregorian.hpp>

namespace invest {

namespace {
constexpr int longAndShort = 0;
constexpr int longOnly = 1;
constexpr int shortOnly = 2;

// Bars on which both signals are set, counted a block at a time (bits past the end are 0).
inline std::size_t countBlocks(const Investor::Block* a, const Investor::Block* b, std::size_t blocks) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < blocks; ++i) n += static_cast<std::size_t>(std::popcount(a[i] & b[i]));
    return n;
}

// The same built for processors with a population-count instruction, which the amd64 baseline
// lacks (chosen at run time; not by an ifunc, which would run before a sanitizer's runtime).
[[gnu::target("popcnt")]] std::size_t countBlocksPopcnt(const Investor::Block* a, const Investor::Block* b,
                                                        std::size_t blocks) {
    return countBlocks(a, b, blocks);
}

std::size_t countBoth(const std::vector<Investor::Block>& a, const std::vector<Investor::Block>& b) {
    static const bool popcnt = __builtin_cpu_supports("popcnt");
    return popcnt ? countBlocksPopcnt(a.data(), b.data(), a.size()) : countBlocks(a.data(), b.data(), a.size());
}

// The first set bit at or after bit k (bits past the end are 0); at least the bit count when none is.
std::size_t nextSetBit(const std::vector<Investor::Block>& bits, std::size_t k) {
    constexpr std::size_t width = 8 * sizeof(Investor::Block);
    std::size_t w = k / width;
    if (w >= bits.size()) return k;
    Investor::Block word = bits[w] & static_cast<Investor::Block>(~Investor::Block{0} << (k % width));
    while (word == 0) {
        if (++w == bits.size()) return w * width;
        word = bits[w];
    }
    return w * width + static_cast<std::size_t>(std::countr_zero(word));
}
} // namespace

Investor::Investor(const app::QvConfigMgr& config, app::ErrorReporter& errors, app::Logger& logger,
                   const qvdata::DataContainer& data, std::shared_ptr<TradeLog> tradeLog)
    : errors_(errors), logger_(logger), data_(data),
      window_(tradeLog->window()), broker_(std::move(tradeLog), config, data, errors, logger),
      tradesType_(config.settings().TradesAllowed) {
}

double Investor::processOrders(const std::vector<SignalVector>& signalsVectIn) {
    // The signals' blocks, copied once into buffers each thread keeps: the conflict count reads
    // them a block at a time and the decisions a bit at a time.
    thread_local std::array<std::vector<Block>, 4> buffers;
    const std::size_t count = std::min(signalsVectIn.size(), buffers.size());
    for (std::size_t n = 0; n < count; ++n) {
        buffers[n].resize(signalsVectIn[n].num_blocks());
        boost::to_block_range(signalsVectIn[n], buffers[n].begin());
        signals_[n] = &buffers[n];
    }
    const double sigConflictRatio = conflictRatio(signalsVectIn);
    const bool passPlain = broker_.passesPlainBars() && count == signalsVectIn.size() && setTriggers();

    // The first bar's open only starts a period out of the market.
    pendTradeVect_.clear();
    push(OrderType::enterOut);

    const boost::gregorian::date* const dates = data_.dates();
    const double* const opens = data_.opens();
    const double* const closes = data_.closes();
    boost::gregorian::date thisDate{boost::date_time::not_a_date_time};
    const boost::gregorian::date lastDate = data_.getDate(window_.last);
    for (std::size_t i = window_.first; i <= window_.last; ++i) {
        const std::vector<Block>* trigger =
            passPlain && pendTradeVect_.empty() ? triggers_[static_cast<std::size_t>(broker_.state())] : nullptr;
        if (trigger) {
            // Up to the next bar whose decision may order anything, the bars only mark the position.
            const std::size_t k = nextSetBit(*trigger, i - window_.first);
            i = broker_.passPlainBars(i, window_.first + std::min(k, window_.bars()), dates, closes);
            if (i > window_.last) {
                thisDate = dates[window_.last];
                break;
            }
        }
        thisDate = dates[i];
        if (pendTradeVect_.empty())
            decide(i - window_.first);
        else
            executePending(thisDate, opens[i]);

        const BarResult result = broker_.processBar(thisDate, closes[i]);
        if (result == BarResult::closePosition) {
            forceExit();
        } else if (result == BarResult::balanceBelowZero) {
            thisDate = lastDate;
            break;
        }
    }

    assert(thisDate == lastDate && "thisDate == datacontainer.getEndDateInUse()");
    assert(!thisDate.is_not_a_date() && "!thisDate.is_not_a_date()");
    // The last bar in use carries that date; orders decided on it are never made.
    broker_.closeAccount(thisDate, opens[window_.last]);
    return sigConflictRatio;
}

// Which signals each state's decision reads (see decide); false for a trades type whose
// decisions only report errors, which the replay then makes bar by bar.
bool Investor::setTriggers() {
    thread_local std::array<std::vector<Block>, 3> unions;
    const auto either = [](std::vector<Block>& out, const std::vector<Block>& a, const std::vector<Block>& b) {
        out.resize(a.size());
        for (std::size_t w = 0; w < a.size(); ++w) out[w] = a[w] | b[w];
        return &out;
    };
    const auto at = [](AccountState state) { return static_cast<std::size_t>(state); };
    if (tradesType_ == longAndShort) {
        triggers_[at(AccountState::Out)] = either(unions[0], *signals_[0], *signals_[2]);
        triggers_[at(AccountState::Long)] = either(unions[1], *signals_[2], *signals_[1]);
        triggers_[at(AccountState::Short)] = either(unions[2], *signals_[0], *signals_[3]);
        return true;
    }
    if (tradesType_ != longOnly && tradesType_ != shortOnly) return false;
    // A one-sided program never holds the other side; should it, its errors are made bar by bar.
    const bool longs = tradesType_ == longOnly;
    triggers_[at(AccountState::Out)] = signals_[0];
    triggers_[at(longs ? AccountState::Long : AccountState::Short)] = signals_[1];
    triggers_[at(longs ? AccountState::Short : AccountState::Long)] = nullptr;
    return true;
}

double Investor::conflictRatio(const std::vector<SignalVector>& s) const {
    const std::size_t dataVectorSize = window_.bars();
    for ([[maybe_unused]] const auto& v : s) assert(v.size() == dataVectorSize && "signalsVectIn[n].size() == dataVectorSize");
    double ratio = 0.0;
    if (tradesType_ == longAndShort) {
        assert(s.size() == 4 && "signalsVectIn.size() == 4");
        const auto& s0 = *signals_[0];
        const auto& s1 = *signals_[1];
        const auto& s2 = *signals_[2];
        const auto& s3 = *signals_[3];
        const std::size_t sigConflicts = countBoth(s0, s2) + countBoth(s1, s3) + countBoth(s0, s1) + countBoth(s2, s3);
        assert(sigConflicts <= dataVectorSize * 4 && "sigConflicts <= (dataVectorSize * 4)");
        ratio = static_cast<double>(sigConflicts) / (4.0 * static_cast<double>(dataVectorSize));
    } else if (tradesType_ == longOnly || tradesType_ == shortOnly) {
        assert(s.size() == 2 && "signalsVectIn.size() == 2");
        const std::size_t sigConflicts = countBoth(*signals_[0], *signals_[1]);
        assert(sigConflicts <= dataVectorSize && "sigConflicts <= dataVectorSize");
        ratio = static_cast<double>(sigConflicts) / static_cast<double>(dataVectorSize);
    } else {
        if (app::LogRecord r{logger_.data(), app::level::error}) r << "Investor::processOrders: Wrong tradesType value.\n";
        app::reportError(errors_, "Investor::processOrders", "Wrong tradesType value.");
    }
    assert(ratio >= 0.0 && ratio <= 1.0 && "sigConflictRatio >= 0.0 && sigConflictRatio <= 1.0");
    return ratio;
}

// The orders decided on the previous bar fill at this bar's open.
void Investor::executePending(boost::gregorian::date thisDate, double open) {
    const std::size_t size = pendTradeVect_.size();
    if (size != 1 && size != 2) {
        if (app::LogRecord r{logger_.data(), app::level::fatal}) {
            r << "In Investor::processOrders, " << "pendTradeVect.size: " << size << ", for date: " << thisDate << "\n";
            for (OrderType code : pendTradeVect_) r << "pendTradeVect element: " << static_cast<int>(code) << "\n";
        }
        app::reportError(errors_, "Investor::processOrders", "Wrong pendTradeVect.size");
        assert((size == 1 || size == 2) && "pendTradeVect.size() == 1 || pendTradeVect.size() == 2");
    }
    if (size == 2 && std::abs(code(pendTradeVect_[0]) - code(pendTradeVect_[1])) < 2) {
        if (app::LogRecord r{logger_.data(), app::level::dbg})
            r << "On " << thisDate << ", pendTradeVect.at(0): " << code(pendTradeVect_[0])
              << ", pendTradeVect.at(1):" << code(pendTradeVect_[1]) << "\n";
        app::reportError(errors_, "Investor::processOrders", "Trade sequence error.");
    }
    for (OrderType order : pendTradeVect_) broker_.makeOrder(thisDate, open, order);
    pendTradeVect_.clear();
}

// The broker asked for the position to be closed at the next open; this bar's decision is dropped.
void Investor::forceExit() {
    pendTradeVect_.clear();
    switch (broker_.state()) {
    case AccountState::Long: push(OrderType::exitLong); break;
    case AccountState::Short: push(OrderType::exitShort); break;
    case AccountState::Out: app::reportError(errors_, "Investor::processOrders", "Out state in ExitAnyTrade."); break;
    }
    push(OrderType::enterOut);
}

// Entries take precedence over exits: an opposite entry reverses the position at one open.
void Investor::decide(std::size_t k) {
    const auto s = [this, k](std::size_t n) { return isSet(n, k); };
    assert(pendTradeVect_.empty() && "pendTradeVect.empty()");
    switch (broker_.state()) {
    case AccountState::Out:
        if (tradesType_ == longAndShort) {
            if (s(0))
                pushPair(OrderType::exitOut, OrderType::enterLong);
            else if (s(2))
                pushPair(OrderType::exitOut, OrderType::enterShort);
        } else if (tradesType_ == longOnly) {
            if (s(0)) pushPair(OrderType::exitOut, OrderType::enterLong);
        } else if (tradesType_ == shortOnly) {
            if (s(0)) pushPair(OrderType::exitOut, OrderType::enterShort);
        } else {
            app::reportError(errors_, "Investor::processOrders", "Wrong trades type in Out case.");
        }
        break;
    case AccountState::Long:
        if (tradesType_ == longAndShort) {
            if (s(2))
                pushPair(OrderType::exitLong, OrderType::enterShort);
            else if (s(1))
                pushPair(OrderType::exitLong, OrderType::enterOut);
        } else if (tradesType_ == longOnly) {
            if (s(1)) pushPair(OrderType::exitLong, OrderType::enterOut);
        } else if (tradesType_ == shortOnly) {
            app::reportError(errors_, "Investor::processOrders", "Wrong trades type in long trade.");
        } else {
            app::reportError(errors_, "Investor::processOrders", "Wrong trades type in Long case.");
        }
        break;
    case AccountState::Short:
        if (tradesType_ == longAndShort) {
            if (s(0))
                pushPair(OrderType::exitShort, OrderType::enterLong);
            else if (s(3))
                pushPair(OrderType::exitShort, OrderType::enterOut);
        } else if (tradesType_ == shortOnly) {
            if (s(1)) pushPair(OrderType::exitShort, OrderType::enterOut);
        } else if (tradesType_ == longOnly) {
            app::reportError(errors_, "Investor::processOrders", "Wrong trades type in short trade.");
        } else {
            app::reportError(errors_, "Investor::processOrders", "Wrong trades type in Short case.");
        }
        break;
    }
    assert((pendTradeVect_.empty() || pendTradeVect_.size() == 2) &&
           "pendTradeVect.size() == 0 || pendTradeVect.size() == 2");
}

} // namespace invest
