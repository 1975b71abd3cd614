/*
 * Exercises invest::Account through a small rig that builds an account over a simulated engine and
 * shares one TransactionContext with it. Each trade call takes its price from context.price, and
 * drawdown steps take their date from context.date, so the test writes those fields just before
 * each call. Cases are mostly table-driven. They check share counts, loan, cash, equity, fees,
 * interest, maintenance limits, drawdown, and the log or error-reporter output for calls the
 * account refuses. Every test changes sim.settings() before calling open(), which builds the
 * account from the engine's configuration.
 */
#include "invest/Account.h"

#include "SimTestSupport.h"
#include "app/ErrorReporter.h"
#include "invest/Money.h"

#include <gtest/gtest.h>

#include <limits>

using invest::Account;
using invest::AccountState;
using invest::OrderType;
using invest::ShortMaintResult;
using invest_test::SimEngine;
using invest_test::from_simple_string;

namespace {

// An account over an engine, with its own context.
struct AccountRig {
    SimEngine sim;
    // Passed by reference into the Account constructor; the tests write price and date into it and
    // read back the fee the account computed (tradeFee).
    invest::TransactionContext context;
    // Null until open() runs, so enter, exit and every account call in a test come after open().
    std::unique_ptr<Account> account;

    void open() {
        // Fixed opening date; the long-entry test expects entryDate() to equal it.
        context.date = from_simple_string("2009-01-05");
        account = std::make_unique<Account>(sim.config(), sim.errors(), sim.logger(), context);
    }
    // enterTrade takes no price argument, so the price written to the context here is the one the
    // trade uses.
    void enter(OrderType type, double price) {
        context.price = price;
        account->enterTrade(type);
    }
    void exit(double price) {
        context.price = price;
        account->exitTrade();
    }
};

} // namespace

// Covers a plain quotient (9990 / 30 = 333) and the clamped cases: results that would exceed the
// largest double come back as that maximum, and results below b times the smallest double come
// back as 0. That is why -5 / 30 yields 0 while -5 / 0.5 divides normally to -10.
TEST(InvestSafeDivision, ClampsInsteadOfOverflowing) {
    constexpr double maxValue = std::numeric_limits<double>::max();
    struct Case { double a, b, expected; };
    const Case cases[] = {
        {9990.0, 30.0, 333.0},
        {1.0, 0.0, maxValue},       // b < 1 and a > b * max
        {maxValue, 0.5, maxValue},  // would overflow
        {0.0, 0.0, 0.0},            // a = 0
        {1e-300, 1e10, 0.0},        // b > 1 and a < b * min: would underflow
        {-5.0, 30.0, 0.0},          // also below b * min
        {-5.0, 0.5, -10.0},
    };
    for (const auto& c : cases) EXPECT_EQ(invest::safeDivision(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

// Default opening balance 10000 at price 30. At 100 % margin, floor(10000 / 30) = 333 shares cost
// 9990, and the unspent 10 shows as a loan of -10. At 50 % margin the buying power is 20000:
// floor(20000 / 30) = 666 shares cost 19980, and the loan is 19980 - 10000 = 9980. With fractional
// shares, exactly 10000 / 30 shares are bought. In every case cash drops to 0 and equity stays
// 10000.
TEST(InvestAccount, LongShareCountsLoanAndEquity) {
    struct Case { double longMarg; bool fractional; double shares, loan; };
    const Case cases[] = {
        {100.0, false, 333.0, -10.0},              // 333 * 30 = 9990: 10 left unspent
        {50.0, false, 666.0, 9980.0},              // buying power 20000
        {100.0, true, 10000.0 / 30.0, 0.0},
    };
    for (const auto& c : cases) {
        AccountRig rig;
        rig.sim.settings().longMargPrcnt = c.longMarg;
        rig.sim.settings().fractionalShares = c.fractional;
        rig.open();
        ASSERT_EQ(rig.account->cashBalance(), 10000.0);
        rig.enter(OrderType::enterLong, 30.0);
        EXPECT_EQ(rig.account->state(), AccountState::Long) << c.longMarg;
        EXPECT_NEAR(rig.account->stockQuantity(), c.shares, 1e-9) << c.longMarg;
        EXPECT_NEAR(rig.account->loan(), c.loan, 1e-9) << c.longMarg;
        EXPECT_EQ(rig.account->cashBalance(), 0.0) << c.longMarg;
        EXPECT_NEAR(rig.account->equity(), 10000.0, 1e-9) << c.longMarg;
        EXPECT_EQ(rig.account->entryPrice(), 30.0);
        EXPECT_EQ(rig.account->entryDate(), from_simple_string("2009-01-05"));
    }
}

// Opening balance index 1 gives 2000, and the withdrawal leaves 1010. The fee is the fixed part
// plus the percentage of what remains, divided by 1 + percentage, so the fee and principal
// together use the whole cash. numberToTrade alone is expected to set both the quantity and
// context.tradeFee.
TEST(InvestAccount, FeeFormulaSplitsBuyingPower) {
    AccountRig rig;
    rig.sim.settings().openBalIndx = 1; // 2000
    rig.sim.settings().commFeeEnabled = true;
    rig.sim.settings().commFee = 10.0;
    rig.sim.settings().commPrcntEnabled = true;
    rig.sim.settings().commPrcnt = 1.0;
    rig.open();
    ASSERT_TRUE(rig.account->withdraw(990.0));
    ASSERT_EQ(rig.account->cashBalance(), 1010.0);
    // fee = 10 + 0.01 * (1010 - 10) / 1.01 = 19.9009900990099; principal 990.0990099009901
    const double fee = 10.0 + 10.0 / 1.01;
    rig.context.price = 10.0;
    rig.account->numberToTrade(OrderType::enterLong);
    EXPECT_NEAR(rig.context.tradeFee, 19.900990099009901, 1e-12);
    EXPECT_EQ(rig.account->stockQuantity(), 99.0); // floor(99.0099...)

    // A second rig with the same settings runs the full enterTrade/exitTrade path. The loan is
    // cost plus fee minus cash: 990 + 19.90099 - 1010 ≈ -0.099, the unspent remainder.
    AccountRig entered;
    entered.sim.settings() = rig.sim.settings();
    entered.open();
    ASSERT_TRUE(entered.account->withdraw(990.0));
    entered.enter(OrderType::enterLong, 10.0);
    EXPECT_EQ(entered.account->stockQuantity(), 99.0);
    EXPECT_NEAR(entered.account->loan(), 990.0 + fee - 1010.0, 1e-9);
    EXPECT_EQ(entered.account->cashBalance(), 0.0);
    EXPECT_NEAR(entered.account->equity(), 1010.0 - fee, 1e-9); // cash before less the entry fee
    // Exit at 12: sale 1188, fee 1188 * 0.01 + 10 = 21.88.
    entered.exit(12.0);
    EXPECT_NEAR(entered.context.tradeFee, 21.88, 1e-12);
    // Sale 1188 less the 21.88 fee, less the negative loan, which adds the 0.099 remainder back to
    // cash.
    EXPECT_NEAR(entered.account->cashBalance(), 1188.0 - 21.88 - (990.0 + fee - 1010.0), 1e-9);
    EXPECT_EQ(entered.account->state(), AccountState::Out);
    EXPECT_EQ(entered.account->loan(), 0.0);
}

// A 2000 fixed fee against a 1000 balance: the entry is not made, so state, shares and cash are
// unchanged, yet the fee figure computed for it remains in the context.
TEST(InvestAccount, FeeAboveCashMakesNoTrade) {
    AccountRig rig;
    rig.sim.settings().openBalIndx = 0; // 1000
    rig.sim.settings().commFeeEnabled = true;
    rig.sim.settings().commFee = 2000.0;
    rig.open();
    rig.enter(OrderType::enterLong, 10.0);
    EXPECT_EQ(rig.account->state(), AccountState::Out);
    EXPECT_EQ(rig.account->stockQuantity(), 0.0);
    EXPECT_EQ(rig.account->cashBalance(), 1000.0);
    EXPECT_EQ(rig.context.tradeFee, 2000.0); // the computed fee stays in the context
}

// Fee amounts are set but both switches are off, so no fee is charged and all 1000 buys floor(1000
// / 10) = 100 shares.
TEST(InvestAccount, CommissionsApplyOnlyWhenEnabled) {
    AccountRig rig;
    rig.sim.settings().openBalIndx = 0; // 1000
    rig.sim.settings().commFeeEnabled = false;
    rig.sim.settings().commFee = 10.0;
    rig.sim.settings().commPrcntEnabled = false;
    rig.sim.settings().commPrcnt = 5.0;
    rig.open();
    rig.enter(OrderType::enterLong, 10.0);
    EXPECT_EQ(rig.context.tradeFee, 0.0);
    EXPECT_EQ(rig.account->stockQuantity(), 100.0);
}

// Balance index 2 gives 5000; shorting at 50 gives -100 shares. Each point of price rise costs 100
// of equity: at 55, 5000 - 500 = 4500. Exiting at 40 gains 1000 (6000), at 60 loses 1000 (4000),
// and at 50 breaks even.
TEST(InvestAccount, ShortsWonAndLost) {
    struct Case { double exitPrice, cash; };
    const Case cases[] = {{40.0, 6000.0}, {60.0, 4000.0}, {50.0, 5000.0}};
    for (const auto& c : cases) {
        AccountRig rig;
        rig.sim.settings().openBalIndx = 2; // 5000
        rig.open();
        rig.enter(OrderType::enterShort, 50.0);
        ASSERT_EQ(rig.account->state(), AccountState::Short);
        EXPECT_EQ(rig.account->stockQuantity(), -100.0);
        EXPECT_EQ(rig.account->loan(), 5000.0); // the proceeds, held apart from the cash
        EXPECT_EQ(rig.account->cashBalance(), 5000.0);
        EXPECT_EQ(rig.account->equity(), 5000.0);
        // trackDrawdown also revalues equity at the price given, as the following equity checks
        // show.
        rig.account->trackDrawdown(55.0); // the equity moves against the price
        EXPECT_EQ(rig.account->equity(), 4500.0);
        rig.account->trackDrawdown(45.0);
        EXPECT_EQ(rig.account->equity(), 5500.0);
        rig.exit(c.exitPrice);
        EXPECT_EQ(rig.account->cashBalance(), c.cash) << c.exitPrice;
        EXPECT_EQ(rig.account->equity(), c.cash) << c.exitPrice;
        EXPECT_EQ(rig.account->state(), AccountState::Out);
    }
}

// A 10 fee leaves 4990 of cash. floor(4990 / 50) = 99 shares are shorted, so the loan holds their
// proceeds 99 × 50 = 4950, and equity is the cash after the fee.
TEST(InvestAccount, ShortEntryPaysItsFeeFromCash) {
    AccountRig rig;
    rig.sim.settings().openBalIndx = 2; // 5000
    rig.sim.settings().commFeeEnabled = true;
    rig.sim.settings().commFee = 10.0;
    rig.open();
    rig.enter(OrderType::enterShort, 50.0);
    EXPECT_EQ(rig.account->stockQuantity(), -99.0); // floor(4990 / 50)
    EXPECT_EQ(rig.account->cashBalance(), 4990.0);
    EXPECT_EQ(rig.account->loan(), 4950.0);
    EXPECT_EQ(rig.account->equity(), 4990.0);
}

// Interest is simple: rate × days / 365 on idle cash. After a long entry, idle funds are the
// negative part of the loan: 10 × 5 % × 365 / 365 = 0.5 is credited to a cash balance of 0. A
// positive margin loan earns and costs nothing. Zero or negative days add nothing.
TEST(InvestAccount, InterestOnIdleCash) {
    struct Case { const char* name; double rate; long days; double longMarg; bool enterLong; double cash; };
    const Case cases[] = {
        // 10000 * 1 % * 30 / 365
        {"out of the market", 1.0, 30, 100.0, false, 10000.0 + 10000.0 * 0.01 * 30.0 / 365.0},
        // 333 shares at 30 leave a loan of -10: 10 of idle funds earn 5 % for a year
        {"negative loan", 5.0, 365, 100.0, true, 0.5},
        // a margin loan bears no interest and earns none
        {"margin loan", 5.0, 365, 50.0, true, 0.0},
        {"no days", 5.0, 0, 100.0, false, 10000.0},
        {"negative days", 5.0, -3, 100.0, false, 10000.0},
    };
    for (const auto& c : cases) {
        AccountRig rig;
        rig.sim.settings().annualInt = c.rate;
        rig.sim.settings().longMargPrcnt = c.longMarg;
        rig.open();
        if (c.enterLong) rig.enter(OrderType::enterLong, 30.0);
        const double before = rig.account->cashBalance();
        // Besides crediting interest, each accrual resets the maintenance limit from the resulting
        // cash, as the last check in the loop expects.
        rig.account->accrueInterest(c.days);
        EXPECT_NEAR(rig.account->cashBalance(), c.cash, 1e-9) << c.name;
        EXPECT_NEAR(rig.account->accruedInterest(), c.cash - before, 1e-9) << c.name;
        // The maintenance limit is recomputed in every case: cash / 30 %.
        EXPECT_NEAR(rig.account->maintenanceLimit(), c.cash / 0.3, 1e-6) << c.name;
    }
}

// The second year's 10 % applies to the 11000 already credited: 11000 × 1.1 = 12100.
// accruedInterest sums 1000 + 1100.
TEST(InvestAccount, InterestCompoundsAcrossAccruals) {
    AccountRig rig;
    rig.sim.settings().annualInt = 10.0;
    rig.open();
    rig.account->accrueInterest(365);
    rig.account->accrueInterest(365);
    EXPECT_NEAR(rig.account->cashBalance(), 12100.0, 1e-9);
    EXPECT_NEAR(rig.account->accruedInterest(), 2100.0, 1e-9);
}

// Accruing zero days before the entry fixes the maintenance limit at 5000 / 0.3. Once short, an
// accrual neither credits the 4990 cash nor moves the limit.
TEST(InvestAccount, NoInterestNorNewLimitWhileShort) {
    AccountRig rig;
    rig.sim.settings().openBalIndx = 2; // 5000
    rig.sim.settings().annualInt = 5.0;
    rig.sim.settings().commFeeEnabled = true;
    rig.sim.settings().commFee = 10.0;
    rig.open();
    rig.account->accrueInterest(0);
    ASSERT_NEAR(rig.account->maintenanceLimit(), 5000.0 / 0.3, 1e-9);
    rig.enter(OrderType::enterShort, 50.0);
    ASSERT_EQ(rig.account->cashBalance(), 4990.0);
    rig.account->accrueInterest(365);
    EXPECT_EQ(rig.account->cashBalance(), 4990.0);
    EXPECT_EQ(rig.account->accruedInterest(), 0.0);
    EXPECT_NEAR(rig.account->maintenanceLimit(), 5000.0 / 0.3, 1e-9); // not 4990 / 0.3
}

// The short position's value is |shares| × price, compared against the limit. Separately, the
// price is compared against the minimum maintenance price. Failing both gives bothFailed.
TEST(InvestAccount, ShortMaintenanceResults) {
    // 100 shares short at 50 from 5000 of cash: the limit is 5000 / 30 % = 16666.67.
    struct Case { double maintenancePrice, price; ShortMaintResult expected; };
    const Case cases[] = {
        {5.0, 50.0, ShortMaintResult::met},
        {5.0, 166.0, ShortMaintResult::met},                    // 16600 < 16666.67
        {5.0, 4.0, ShortMaintResult::belowMaintenancePrice},    // limit met, price below 5
        {5.0, 4.99, ShortMaintResult::belowMaintenancePrice},
        {5.0, 5.0, ShortMaintResult::met},                      // the price equal to the minimum is met
        {5.0, 200.0, ShortMaintResult::marginNotMet},           // 20000 >= 16666.67
        {300.0, 200.0, ShortMaintResult::bothFailed},
    };
    for (const auto& c : cases) {
        AccountRig rig;
        rig.sim.settings().openBalIndx = 2;
        rig.sim.settings().maintenancePrice = c.maintenancePrice;
        rig.open();
        // Sets the limit from the 5000 cash before the short is entered, as the case figures
        // assume.
        rig.account->accrueInterest(0);
        rig.enter(OrderType::enterShort, 50.0);
        rig.account->trackDrawdown(c.price);
        EXPECT_EQ(rig.account->shortMaintenance(), c.expected) << c.maintenancePrice << " " << c.price;
    }
}

// 1000 shares at 10, so the open result is (price - 10) × 1000. At 11 it is a gain: drawdown stays
// 0 and the date stays not-a-date. At 9.5 it is -500, and at 8 it is -2000. At 9 the loss shrinks
// to -1000, but the worst value and its date from 2009-01-08 are kept. Each step's date comes from
// the context.
TEST(InvestAccount, DrawdownKeepsTheWorstOpenLoss) {
    AccountRig rig;
    rig.open();
    rig.enter(OrderType::enterLong, 10.0); // 1000 shares
    const struct { const char* day; double price, drawdown; const char* dated; } steps[] = {
        {"2009-01-06", 11.0, 0.0, nullptr},
        {"2009-01-07", 9.5, -500.0, "2009-01-07"},
        {"2009-01-08", 8.0, -2000.0, "2009-01-08"},
        {"2009-01-09", 9.0, -2000.0, "2009-01-08"},
    };
    for (const auto& s : steps) {
        rig.context.date = from_simple_string(s.day);
        rig.account->trackDrawdown(s.price);
        EXPECT_EQ(rig.account->maxDrawdown(), s.drawdown) << s.day;
        if (s.dated)
            EXPECT_EQ(rig.account->maxDrawdownDate(), from_simple_string(s.dated)) << s.day;
        else
            EXPECT_TRUE(rig.account->maxDrawdownDate().is_not_a_date()) << s.day;
    }
}

// On a 1000 balance: 999 leaves 1. Withdrawing 1000.005 leaves a balance within 1e-9 of zero and
// succeeds. Withdrawing 1000.02 leaves -0.02, returns false and writes the negative-balance log
// line; only failing cases log it.
TEST(InvestAccount, WithdrawRoundsCentsAwayAndReportsDebt) {
    struct Case { double amount, cash; bool ok; };
    const Case cases[] = {{999.0, 1.0, true}, {1000.005, 0.0, true}, {1000.02, -0.02, false}};
    for (const auto& c : cases) {
        AccountRig rig;
        rig.sim.settings().openBalIndx = 0;
        rig.open();
        EXPECT_EQ(rig.account->withdraw(c.amount), c.ok) << c.amount;
        EXPECT_NEAR(rig.account->cashBalance(), c.cash, 1e-9) << c.amount;
        const bool logged = rig.sim.log().find("At Account::withdraw, cashBalance is negative.\n") != std::string::npos;
        EXPECT_EQ(logged, !c.ok) << c.amount;
    }
}

// Exiting while flat and entering while already long are both refused with a log line. Cash, the
// 1000 shares and the entry price of 10 stay as they were, and neither refusal counts as an error
// in the reporter.
TEST(InvestAccount, ImpossibleCallsLogAndChangeNothing) {
    AccountRig rig;
    rig.open();
    rig.exit(10.0);
    EXPECT_EQ(rig.account->cashBalance(), 10000.0);
    rig.enter(OrderType::enterLong, 10.0);
    rig.enter(OrderType::enterShort, 20.0);
    EXPECT_EQ(rig.account->stockQuantity(), 1000.0);
    EXPECT_EQ(rig.account->entryPrice(), 10.0);
    const std::string log = rig.sim.log();
    EXPECT_NE(log.find("Account::exitTrade: the initial quantity of shares in the account is zero.\n"), std::string::npos);
    EXPECT_NE(log.find("At Account::enterTrade, stockQuantity is not zero.\n"), std::string::npos);
    EXPECT_EQ(rig.sim.errors().count(), 0);
}

// An exit order type passed to numberToTrade counts one error in the reporter, writes the function
// name and message to the log, and buys nothing.
TEST(InvestAccount, WrongOrderTypeIsReported) {
    AccountRig rig;
    rig.open();
    rig.context.price = 10.0;
    rig.account->numberToTrade(OrderType::exitLong);
    EXPECT_EQ(rig.sim.errors().count(), 1);
    EXPECT_EQ(rig.account->stockQuantity(), 0.0);
    EXPECT_NE(rig.sim.log().find("---> In Function: Account::numberToTrade\n---> Error Message: Wrong order type.\n"),
              std::string::npos);
}

// floor(990 / 10) = 99 shares are sold at 0.05 for 4.95 against a 10 fee. The -5.05 deposit is
// logged and still applied, so cash goes negative. The log text is matched exactly as the account
// writes it.
TEST(InvestAccount, NegativeDepositIsLoggedAndMade) {
    AccountRig rig;
    rig.sim.settings().openBalIndx = 0; // 1000
    rig.sim.settings().commFeeEnabled = true;
    rig.sim.settings().commFee = 10.0;
    rig.open();
    rig.enter(OrderType::enterLong, 10.0); // floor(990 / 10) = 99 shares, loan 0
    ASSERT_EQ(rig.account->stockQuantity(), 99.0);
    rig.exit(0.05); // sale 4.95, fee 10
    EXPECT_NEAR(rig.account->cashBalance(), -5.05, 1e-9);
    EXPECT_NE(rig.sim.log().find("In Account::exitTrader, deposit amount, -5.05, is less than zero., saleFunds: 4.95, "
                                 "tradeFee: 10.00, Variable commission: 0.00, Fixed commission: 10.00\n"),
              std::string::npos);
}

// An index past the list of opening balances falls back to 1000 and logs the out-of-range index.
TEST(InvestAccount, OpeningBalanceOutsideTheListFallsBack) {
    AccountRig rig;
    rig.sim.settings().openBalIndx = 12;
    rig.open();
    EXPECT_EQ(rig.account->startingBalance(), 1000.0);
    EXPECT_EQ(rig.account->cashBalance(), 1000.0);
    EXPECT_NE(rig.sim.log().find("In Account::setStartBal, openBalIndx 12 is outside the list of opening balances.\n"),
              std::string::npos);
}
