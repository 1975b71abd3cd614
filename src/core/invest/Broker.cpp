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
    lastInterestDate_ = context_.date = first;
    context_.orderType = OrderType::accountOpen;
    computeEquity();
    context_.description = "";
}

// Interest for the days since the last order, credited in one sum.
void Broker::accrue() {
    const boost::gregorian::date_duration dd = context_.date - lastInterestDate_;
    assert(!dd.is_negative() && "!dd.is_negative()");
    account_.accrueInterest(dd.days());
    lastInterestDate_ = context_.date;
}

void Broker::record() { spTradeLog_->addTransaction(context_); }

void Broker::enterLongStep() {
    accrue();
    account_.enterTrade(OrderType::enterLong);
    context_.quantity = account_.stockQuantity();
    context_.orderType = OrderType::enterLong;
    computeEquity();
    record();
}

void Broker::exitStep(OrderType code) {
    accrue();
    context_.quantity = account_.stockQuantity();
    account_.exitTrade();
    context_.orderType = code;
    computeEquity();
    record();
}

void Broker::enterShortStep(double price) {
    accrue();
    if (minimumShort_ > price) {
        spTradeLog_->setShortRefused();
        context_.description = "Vetoed short order";
        context_.orderType = OrderType::noChange;
    } else {
        account_.enterTrade(OrderType::enterShort);
        context_.quantity = account_.stockQuantity();
        computeEquity();
        context_.orderType = OrderType::enterShort;
    }
    record();
}

void Broker::plainStep(OrderType code) {
    accrue();
    context_.orderType = code;
    computeEquity();
    record();
}

void Broker::makeOrder(boost::gregorian::date date, double price, OrderType code) {
    context_.price = price;
    context_.date = date;
    const char* description = orderDescription(code);
    if (description) context_.description = description;
    switch (code) {
    case OrderType::enterLong: enterLongStep(); return;
    case OrderType::exitLong:
    case OrderType::exitShort: exitStep(code); return;
    case OrderType::enterShort: enterShortStep(price); return;
    case OrderType::enterOut:
    case OrderType::exitOut:
    case OrderType::noOrder: plainStep(code); return;
    default: break;
    }
    if (app::LogRecord r{log_, app::level::error})
        r << "In Broker::makeOrder - Wrong exchange type: " << static_cast<int>(code) << " on " << date << "\n";
    app::reportError(errors_, "Broker::makeOrder", "Wrong exchange type.");
}

BarResult Broker::processBar(boost::gregorian::date date, double close) {
    context_.date = date;
    context_.description = "No order";
    context_.orderType = OrderType::noOrder;
    computeEquity(); // at the share price already held: last close, or this bar's fill
    record();
    if (isNegative(account_.cashBalance())) {
        spTradeLog_->setBalanceBelowZero();
        context_.description = "Account balance less than zero.";
        return BarResult::balanceBelowZero;
    }
    if (account_.state() == AccountState::Out) return BarResult::goOn;
    if (calcDrawdown(close)) return BarResult::goOn;
    if (app::LogRecord r{log_, app::level::info}) r << "Broker::calcDrawdown returned false.\n";
    return BarResult::closePosition;
}

bool Broker::calcDrawdown(double price) {
    account_.trackDrawdown(price);
    switch (account_.state()) {
    case AccountState::Long:
        if (isPositive(price)) return true;
        context_.description = "Share price less than or equal to zero.";
        spTradeLog_->setSharePriceZero();
        if (app::LogRecord r{log_, app::level::info}) r << "Broker::calcDrawdown: share price <= 0\n";
        return false;
    case AccountState::Short: {
        const ShortMaintResult result = account_.shortMaintenance();
        switch (result) {
        case ShortMaintResult::met: return true;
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
        if (app::LogRecord r{log_, app::level::error})
            r << "In Broker::calcDrawdown - Wrong ShortMaintResult: " << static_cast<int>(result) << "\n";
        app::reportError(errors_, "Broker::calcDrawdown", "Wrong ShortMaintResult.");
        return false;
    }
    case AccountState::Out: break;
    }
    return true;
}

bool Broker::closeAnyTrade(double price) {
    context_.price = price;
    switch (account_.state()) {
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
    context_.description = "Close Account";
    context_.date = date;
    if (closeTrades_ && !closeAnyTrade(price))
        if (app::LogRecord r{log_, app::level::warn}) r << "Broker::closeAccount: Not possible to close an open trade.\n";
    accrue();
    context_.orderType = OrderType::accountClose;
    computeEquity();
    account_.closeReport(*spTradeLog_);
    const long rangeLength = spTradeLog_->windowDays();
    if (spTradeLog_->timeInMarket() > rangeLength)
        if (app::LogRecord r{log_, app::level::error})
            r << "Broker::closeAccount: error in total trade duration. Maximum trade duration: " << rangeLength
              << ", total trade length: " << spTradeLog_->timeInMarket() << "\n";
}

} // namespace invest
