/*
 * Tests invest::Broker, which turns dated orders and bar closes into account trades and records
 * them as Transactions in a shared TradeLog. The rig seeds the simulated engine with ten flat bars
 * at 10 from 2009-01-01. Its open() creates a new trade log and a broker over it, so settings and
 * overrides go in before open(). Tests drive makeOrder for orders, processBar for each bar's close
 * and closeAccount at the end. They then check the last recorded transaction, the broker's context
 * and account, the log's caution text and flags, and logger output.
 */
#include "invest/Broker.h"

#include "SimTestSupport.h"
#include "app/ErrorReporter.h"

#include <gtest/gtest.h>

using invest::AccountState;
using invest::BarResult;
using invest::Broker;
using invest::OrderType;
using invest_test::date;
using invest_test::from_simple_string;
using invest_test::SimEngine;

namespace {

// Expected caution texts, compared exactly with tradeLog->cautions(); several cases expect two of
// them concatenated in a set order.
const char* const balanceCaution =
    "Caution: One or more trades were not made because the account balance fell to zero.\n";
const char* const minShortCaution =
    "Caution: One or more trades were not made because the share price was less than the minimum short price.\n";
const char* const maintenanceCaution =
    "Caution: One or more trades was closed early because the maintenance margin was not met.\n";
const char* const priceZeroCaution =
    "Caution: One or more trades was closed early because the share price fell to zero.\n";

date day(const char* text) { return from_simple_string(text); }

// A broker over ten flat bars from 2009-01-01.
struct BrokerRig {
    // Passing a list replaces the default, so the tests that add CloseTrades or ShowAcctReport
    // repeat the LogLevel entry themselves.
    explicit BrokerRig(std::vector<std::pair<std::string, std::string>> overrides = {{"LogLevel", "500"}})
        : sim(std::move(overrides)) {
        sim.setFlatBars("2009-01-01", 10, 10.0);
    }
    void open() {
        tradeLog = sim.newTradeLog();
        broker = std::make_unique<Broker>(tradeLog, sim.config(), sim.data(), sim.errors(), sim.logger());
    }
    const invest::Transaction& last() const { return tradeLog->transactions().back(); }

    SimEngine sim;
    // The broker receives this pointer at construction, so the rig and broker see the same
    // recorded transactions.
    std::shared_ptr<invest::TradeLog> tradeLog;
    std::unique_ptr<Broker> broker;
};

} // namespace

// Building the broker records nothing. Its context starts as accountOpen with the 10000 balance
// and the first bar's date, and the first order becomes transaction one carrying that starting
// equity.
TEST(InvestBroker, SetupRecordsNothingAndFirstOrderCarriesTheStartingBalance) {
    BrokerRig rig;
    rig.open();
    EXPECT_TRUE(rig.tradeLog->transactions().empty());
    EXPECT_EQ(rig.broker->context().orderType, OrderType::accountOpen);
    EXPECT_EQ(rig.broker->context().equity, 10000.0);
    EXPECT_EQ(rig.broker->context().date, day("2009-01-01"));
    rig.broker->makeOrder(day("2009-01-01"), 10.0, OrderType::enterOut);
    ASSERT_EQ(rig.tradeLog->transactions().size(), 1u);
    const auto& t = rig.last();
    EXPECT_EQ(t.orderType, OrderType::enterOut);
    EXPECT_STREQ(t.description, "EnterOut");
    EXPECT_EQ(t.equity, 10000.0);
    EXPECT_EQ(t.price, 10.0);
    EXPECT_EQ(t.date, day("2009-01-01"));
}

// The veto boundary lies between 4.99 and 5.00. At exactly 5.00 the short is made: 10000 / 5 =
// 2000 shares. At 4.99 the broker records a noChange transaction, sets shortRefused and adds the
// minimum-short caution. Both records show equity 10000.
TEST(InvestBroker, ShortsBelowTheMinimumPriceAreVetoed) {
    struct Case { double price; AccountState state; OrderType code; const char* description; double quantity; };
    const Case cases[] = {
        {4.99, AccountState::Out, OrderType::noChange, "Vetoed short order", 0.0},
        {5.00, AccountState::Short, OrderType::enterShort, "Enter Short order", -2000.0},
    };
    for (const auto& c : cases) {
        BrokerRig rig;
        rig.open();
        rig.broker->makeOrder(day("2009-01-02"), c.price, OrderType::enterShort);
        EXPECT_EQ(rig.broker->state(), c.state) << c.price;
        EXPECT_EQ(rig.last().orderType, c.code) << c.price;
        EXPECT_STREQ(rig.last().description, c.description);
        EXPECT_EQ(rig.last().quantity, c.quantity);
        EXPECT_EQ(rig.last().equity, 10000.0); // vetoed: left as it was; made: cash less no fee
        const bool vetoed = c.code == OrderType::noChange;
        EXPECT_EQ(rig.tradeLog->shortRefused(), vetoed);
        EXPECT_EQ(rig.tradeLog->cautions(), vetoed ? minShortCaution : "");
    }
}

// 1000 shares bought at 10. The bar closing at 5 still records equity 10000, and the next bar's
// record shows 5000. A close of 0 returns closePosition, sets the share-price-zero flag and
// caution, and makes the worst drawdown 1000 × (0 - 10) = -10000, dated on that bar.
TEST(InvestBroker, LongWhoseCloseFallsToZeroMustClose) {
    BrokerRig rig;
    rig.open();
    rig.broker->makeOrder(day("2009-01-02"), 10.0, OrderType::enterLong);
    EXPECT_EQ(rig.broker->processBar(day("2009-01-02"), 5.0), BarResult::goOn);
    EXPECT_EQ(rig.last().equity, 10000.0); // the bar record uses the price held before its close
    EXPECT_EQ(rig.broker->processBar(day("2009-01-03"), 0.0), BarResult::closePosition);
    EXPECT_EQ(rig.last().orderType, OrderType::noOrder);
    EXPECT_EQ(rig.last().equity, 5000.0);
    EXPECT_STREQ(rig.broker->context().description, "Share price less than or equal to zero.");
    EXPECT_TRUE(rig.tradeLog->sharePriceZero());
    EXPECT_EQ(rig.tradeLog->cautions(), priceZeroCaution);
    const std::string log = rig.sim.log();
    EXPECT_NE(log.find("Broker::calcDrawdown: share price <= 0\n"), std::string::npos);
    EXPECT_NE(log.find("Broker::calcDrawdown returned false.\n"), std::string::npos);
    EXPECT_EQ(rig.broker->account().maxDrawdown(), -10000.0);
    EXPECT_EQ(rig.broker->account().maxDrawdownDate(), day("2009-01-03"));
}

TEST(InvestBroker, ShortMaintenanceOutcomes) {
    // 100 shares short at 50 from 5000: the limit set at the first order is 5000 / 30 %.
    struct Case {
        double maintenancePrice, close;
        BarResult result;
        const char* description;
        std::string cautions;
        bool belowPriceFlag;
    };
    const Case cases[] = {
        {5.0, 50.0, BarResult::goOn, "No order", "", false},
        {5.0, 4.0, BarResult::closePosition, "Share price below minimum.", "", true},
        {5.0, 200.0, BarResult::closePosition, "Maintenance margin not met.", maintenanceCaution, false},
        {300.0, 200.0, BarResult::closePosition, "Share price below minimum and maintenance margin not met.",
         std::string(minShortCaution) + maintenanceCaution, false},
    };
    for (const auto& c : cases) {
        BrokerRig rig;
        rig.sim.settings().openBalIndx = 2;
        rig.sim.settings().maintenancePrice = c.maintenancePrice;
        rig.open();
        // The out orders come first, so the opening balance is handled through an order before the
        // short on 2009-01-02 is entered.
        rig.broker->makeOrder(day("2009-01-01"), 50.0, OrderType::enterOut);
        rig.broker->makeOrder(day("2009-01-02"), 50.0, OrderType::exitOut);
        rig.broker->makeOrder(day("2009-01-02"), 50.0, OrderType::enterShort);
        ASSERT_EQ(rig.broker->state(), AccountState::Short);
        // Every failing check returns closePosition; the description, cautions and
        // below-maintenance-price flag tell the cases apart. When both checks fail, the
        // minimum-short caution comes before the maintenance caution and the flag stays false.
        EXPECT_EQ(rig.broker->processBar(day("2009-01-02"), c.close), c.result) << c.description;
        EXPECT_STREQ(rig.broker->context().description, c.description);
        EXPECT_EQ(rig.tradeLog->cautions(), c.cautions) << c.description;
        EXPECT_EQ(rig.tradeLog->belowMaintenancePrice(), c.belowPriceFlag) << c.description;
    }
}

// The first order is 365 days after the 2009-01-01 opening date: 10000 × 1 % = 100 credited. A
// second order on the same date adds nothing, and buys floor(10100 / 10) = 1010 shares.
TEST(InvestBroker, TwoOrdersOnOneDateAccrueOnce) {
    BrokerRig rig;
    rig.sim.settings().annualInt = 1.0;
    rig.open();
    rig.broker->makeOrder(day("2010-01-01"), 10.0, OrderType::exitOut); // 365 days: 10000 * 1 % = 100
    EXPECT_NEAR(rig.broker->account().accruedInterest(), 100.0, 1e-9);
    EXPECT_NEAR(rig.last().equity, 10100.0, 1e-9);
    rig.broker->makeOrder(day("2010-01-01"), 10.0, OrderType::enterLong);
    EXPECT_NEAR(rig.broker->account().accruedInterest(), 100.0, 1e-9);
    EXPECT_EQ(rig.broker->account().stockQuantity(), 1010.0);
}

// Bars record equity without crediting interest. The order on 2009-01-04, three days after the
// first one, credits 3 × 10 = 30 at once.
TEST(InvestBroker, InterestForABarStretchIsCreditedAtTheNextOrder) {
    BrokerRig rig;
    rig.sim.settings().annualInt = 36.5; // 0.1 % a day: 10 a day on 10000
    rig.open();
    rig.broker->makeOrder(day("2009-01-01"), 10.0, OrderType::enterOut);
    for (const char* d : {"2009-01-01", "2009-01-02", "2009-01-03"}) {
        EXPECT_EQ(rig.broker->processBar(day(d), 10.0), BarResult::goOn);
        EXPECT_EQ(rig.last().equity, 10000.0) << d;
    }
    rig.broker->makeOrder(day("2009-01-04"), 10.0, OrderType::exitOut);
    EXPECT_NEAR(rig.last().equity, 10030.0, 1e-9);
}

// With CloseTrades on, closeAccount exits at 15: profit 1000 × (15 - 10) = 5000 and one long
// trade, recorded as "Close Account" with the quantity held before the exit. With it off, the
// position stays open and is valued at the last processed close: 1000 × (12 - 10) = 2000, with no
// completed long trade. Either way the context ends as accountClose.
TEST(InvestBroker, ClosingTheAccountWithAndWithoutCloseTrades) {
    struct Case { const char* closeTrades; double netProfit; unsigned longTrades; OrderType lastCode; };
    const Case cases[] = {
        {"1", 5000.0, 1, OrderType::exitLong},   // exit at 15, the last open
        {"0", 2000.0, 0, OrderType::noOrder},    // still open, valued at the last close of 12
    };
    for (const auto& c : cases) {
        BrokerRig rig({{"LogLevel", "500"}, {"CloseTrades", c.closeTrades}});
        rig.open();
        rig.broker->makeOrder(day("2009-01-02"), 10.0, OrderType::enterLong);
        rig.broker->processBar(day("2009-01-02"), 12.0);
        rig.broker->closeAccount(day("2009-01-10"), 15.0);
        EXPECT_EQ(rig.tradeLog->getAcctProfit(), c.netProfit) << c.closeTrades;
        EXPECT_EQ(rig.tradeLog->longTrades(), c.longTrades) << c.closeTrades;
        EXPECT_EQ(rig.last().orderType, c.lastCode) << c.closeTrades;
        EXPECT_EQ(rig.broker->context().orderType, OrderType::accountClose);
        if (c.lastCode == OrderType::exitLong) {
            EXPECT_STREQ(rig.last().description, "Close Account");
            EXPECT_EQ(rig.last().quantity, 1000.0); // the quantity before the exit
            EXPECT_EQ(rig.last().price, 15.0);
            EXPECT_EQ(rig.last().equity, 15000.0);
        }
    }
}

// The bar at 8 is the worst point: 1000 × (8 - 10) = -2000 on 2009-01-03. With the report enabled,
// that figure and date appear in the closing log line in 2009-Jan-03 form and are copied into the
// trade log.
TEST(InvestBroker, AccountReportLine) {
    BrokerRig rig({{"LogLevel", "500"}, {"ShowAcctReport", "1"}});
    rig.open();
    rig.broker->makeOrder(day("2009-01-02"), 10.0, OrderType::enterLong);
    rig.broker->processBar(day("2009-01-03"), 8.0);
    rig.broker->closeAccount(day("2009-01-10"), 9.0);
    EXPECT_NE(rig.sim.log().find("\nClosing the account. Maximum Drawdown: -2000.00 on 2009-Jan-03, Alternate Account "
                                 "Profit: 0.00\n"),
              std::string::npos);
    EXPECT_EQ(rig.tradeLog->maxDrawdown(), -2000.0);
    EXPECT_EQ(rig.tradeLog->maxDrawdownDate(), day("2009-01-03"));
}

// 50 % margin buys 2000 shares with a 10000 loan. Selling at 4 brings in 8000, leaving -2000 cash,
// and the next bar returns balanceBelowZero with the balance caution.
TEST(InvestBroker, NegativeCashStopsTheRun) {
    BrokerRig rig;
    rig.sim.settings().longMargPrcnt = 50.0;
    rig.open();
    rig.broker->makeOrder(day("2009-01-02"), 10.0, OrderType::enterLong); // 2000 shares, loan 10000
    rig.broker->makeOrder(day("2009-01-03"), 4.0, OrderType::exitLong);   // 8000 - 10000
    EXPECT_EQ(rig.broker->account().cashBalance(), -2000.0);
    EXPECT_EQ(rig.broker->processBar(day("2009-01-03"), 4.0), BarResult::balanceBelowZero);
    EXPECT_STREQ(rig.broker->context().description, "Account balance less than zero.");
    EXPECT_EQ(rig.tradeLog->cautions(), balanceCaution);
}

TEST(InvestBroker, WrongExchangeTypeIsReportedAndNotRecorded) {
    BrokerRig rig;
    rig.open();
    // The value 2 cast to OrderType is rejected as a wrong exchange type: nothing is recorded, one
    // error is counted, and the log shows the number and the order's date.
    rig.broker->makeOrder(day("2009-01-05"), 10.0, static_cast<OrderType>(2));
    EXPECT_TRUE(rig.tradeLog->transactions().empty());
    EXPECT_EQ(rig.sim.errors().count(), 1);
    const std::string log = rig.sim.log();
    EXPECT_NE(log.find("In Broker::makeOrder - Wrong exchange type: 2 on 2009-Jan-05\n"), std::string::npos);
    EXPECT_NE(log.find("---> In Function: Broker::makeOrder\n---> Error Message: Wrong exchange type.\n"),
              std::string::npos);
}
