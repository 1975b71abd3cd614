/*
 * Sets up and closes the broker's run and holds its rarely taken paths: wrong order codes and
 * failed long or short checks. The steps write into the shared transaction context, which the
 * account reads by reference and the trade log records.
 */
#include "invest/Broker.h"

#include "app/ErrorReporter.h"
#include "app/LogLevel.h"
#include "app/Logger.h"
#include "app/QvConfigMgr.h"
#include "data/DataContainer.h"
#include "invest/Money.h"
#include "invest/TradeLog.h"

#include <cassert>

#include <boost/date_time/gregorian/gregorian.hpp>

namespace invest {

// context_ is declared before account_, so it is built first; the account keeps a reference to it,
// and reordering the members would hand over an unbuilt object.
Broker::Broker(std::shared_ptr<TradeLog> tradeLog, const app::QvConfigMgr& config, const qvdata::DataContainer& data,
               app::ErrorReporter& errors, app::Logger& logger)
    : spTradeLog_(std::move(tradeLog)), data_(data), errors_(errors), log_(logger.data()),
      account_(config, errors, logger, context_), minimumShort_(config.settings().minimumShort),
      closeTrades_(config.flag("CloseTrades")) {
    assert(spTradeLog_ && "spTradeLog");
    spTradeLog_->reserve(spTradeLog_->window().bars());
    setupAccount();
}

void Broker::setupAccount() {
    const qvdata::BarWindow& window = spTradeLog_->window();
    const auto first = data_.getDate(window.first);
    if (first.is_not_a_date())
        if (app::LogRecord r{log_, app::level::error}) r << "In Broker::setupAccount, first date is not valid.\n";
    if (data_.getDate(window.last).is_not_a_date())
        if (app::LogRecord r{log_, app::level::error}) r << "In Broker::setupAccount, last date is not valid.\n";
    // Both start at the first date, so the first accrue() counts interest from there.
    lastInterestDate_ = context_.date = first;
    context_.orderType = OrderType::accountOpen;
    // Nothing is recorded here; the account is Out, so the equity is the opening cash.
    computeEquity();
    context_.description = "";
}

void Broker::reportWrongCode(boost::gregorian::date date, OrderType code) {
    if (app::LogRecord r{log_, app::level::error})
        r << "In Broker::makeOrder - Wrong exchange type: " << static_cast<int>(code) << " on " << date << "\n";
    app::reportError(errors_, "Broker::makeOrder", "Wrong exchange type.");
}

void Broker::logDrawdownStop() {
    if (app::LogRecord r{log_, app::level::info}) r << "Broker::calcDrawdown returned false.\n";
}

// A long whose price fell to zero or below must be closed.
bool Broker::longPriceNotPositive() {
    context_.description = "Share price less than or equal to zero.";
    spTradeLog_->setSharePriceZero();
    if (app::LogRecord r{log_, app::level::info}) r << "Broker::calcDrawdown: share price <= 0\n";
    return false;
}

// A short that failed a maintenance requirement must be closed.
bool Broker::shortMaintenanceFailed(ShortMaintResult result) {
    // Each failing result sets a description and trade-log flags; bothFailed sets both the refusal
    // and the margin failure.
    switch (result) {
    case ShortMaintResult::belowMaintenancePrice:
        context_.description = "Share price below minimum.";
        spTradeLog_->setBelowMaintenancePrice();
        return false;
    case ShortMaintResult::marginNotMet:
        context_.description = "Maintenance margin not met.";
        spTradeLog_->setMaintenanceMarginNotMet();
        return false;
    case ShortMaintResult::bothFailed:
        context_.description = "Share price below minimum and maintenance margin not met.";
        spTradeLog_->setShortRefused();
        spTradeLog_->setMaintenanceMarginNotMet();
        return false;
    default: break;
    }
    // Reached by undecided, which a value that is not a number gives; it is logged and reported,
    // yet it still returns false.
    if (app::LogRecord r{log_, app::level::error})
        r << "In Broker::calcDrawdown - Wrong ShortMaintResult: " << static_cast<int>(result) << "\n";
    app::reportError(errors_, "Broker::calcDrawdown", "Wrong ShortMaintResult.");
    return false;
}

bool Broker::closeAnyTrade(double price) {
    context_.price = price;
    switch (account_.state()) {
    // Even an Out account records a transaction here.
    case AccountState::Out: plainStep(OrderType::exitOut); break;
    case AccountState::Long: exitStep(OrderType::exitLong); break;
    case AccountState::Short: exitStep(OrderType::exitShort); break;
    }
    const AccountState after = account_.state();
    if (after == AccountState::Out) return true;
    if (app::LogRecord r{log_, app::level::error})
        r << "Broker::closeAnyTrade: the account state is not Out. The state now is " << static_cast<int>(after) << "\n";
    return false;
}

void Broker::closeAccount(boost::gregorian::date date, double price) {
    assert(!date.is_not_a_date() && "!cdateIn.is_not_a_date()");
    // Set before the exit, so the exit's recorded transaction carries this description.
    context_.description = "Close Account";
    context_.date = date;
    // Without CloseTrades, the position stays open and price goes unused; the equity below marks
    // the position at the last price tracked.
    if (closeTrades_ && !closeAnyTrade(price))
        if (app::LogRecord r{log_, app::level::warn}) r << "Broker::closeAccount: Not possible to close an open trade.\n";
    // After an exit on this date this accrues zero days, but unless a short is still open it
    // refreshes the cash the maintenance limit is taken from.
    accrue();
    context_.orderType = OrderType::accountClose;
    computeEquity();
    account_.closeReport(*spTradeLog_);
    const long rangeLength = spTradeLog_->windowDays();
    // Days in the market above the window's days are only logged.
    if (spTradeLog_->timeInMarket() > rangeLength)
        if (app::LogRecord r{log_, app::level::error})
            r << "Broker::closeAccount: error in total trade duration. Maximum trade duration: " << rangeLength
              << ", total trade length: " << spTradeLog_->timeInMarket() << "\n";
}

} // namespace invest
