/*
 * Tests the HTML report text against fixed strings. The fixture holds three flat bars, names
 * carrying HTML special characters and a fixed clock, so a whole document can be compared. The
 * tests build the report from a trade log and rule texts, or read it from the generation data
 * cache. They check each section: broker settings by trade type and commissions, profit figures,
 * escaped rules, the trade table, and the optional SVG chart sections with their order.
 */
#include "results/HTMLReport.h"

#include "app/ErrorReporter.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "genprog/SearchHistory.h"
#include "invest/BuyAndHold.h"
#include "invest/TradeLog.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>

using testing_support::RecordingSink;
using testing_support::TestEngine;

namespace {

namespace bg = boost::gregorian;
using invest::OrderType;

// Everything of the document before the broker section, for the settings of these tests.
const std::string head =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">"
    "<HTML><HEAD><TITLE>Quorvex Report for Acme &lt;Test&gt; &amp; Co</TITLE>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >"
    "<STYLE type=\"text/css\"> h1, h2, h3, h4, h5, h6 {margin: 0.5em 0em 0em 0em;font-weight: bold;color: #333399}</STYLE>"
    "<STYLE type=\"text/css\"> h1 {font-size: x-large}</STYLE>"
    "<STYLE type=\"text/css\"> h2 {font-size: large}</STYLE>"
    "<STYLE type=\"text/css\"> h3 {font-size: medium}</STYLE>"
    "<STYLE type=\"text/css\"> h4 {font-size: small}</STYLE>"
    "</HEAD><BODY><H1>Tessavar (Quorvex)</H1>"
    "<BR>Report produced Saturday, December 12, 2026 at 14:05:09 by Quorvex version 1.0<BR>"
    "<B>Results for </B>Acme &lt;Test&gt; &amp; Co   <B>Symbol </B>A&amp;B"
    "<BR><B>Input Data Start Date </B>Monday, January 05, 2009   <B>Input Data End Date </B>Wednesday, January 07, 2009";

// The broker section for the fixture's settings: long trades only, with no commission or fee.
// Tests that change these settings match only their own fragment.
const std::string broker =
    "<H2>Broker Configuration Settings</H2><B>Starting Balance </B>10000.00   <B>Trade Types </B>Long Trades Only"
    "<BR><B>Brokerage Commission </B>none   <B>Brokerage Fee </B>none"
    "   <B>Annual Alternate or Interest Rate </B>1.00%"
    "<BR><B>Long Margin Rate </B>100.00%   <B>Short Margin Rate </B>100.00%"
    "   <B>Minimum Short Price </B>5.00   <B>Maintenance Rate </B>30.00%   <B>Maintenance Price </B>5.00";

// The trade table's heading and header row, present even when the log holds no trades.
const std::string tableHead =
    "<H2>Table of Trades</H2><TABLE><TR><TH>Trade Type<TH>Entry Date<TH>Exit Date<TH>Profit<TH>Equity<TBODY>";

// Members are initialised in declaration order, so engine comes before cache, which is built from
// the engine's config.
struct ReportFixture {
    ReportFixture() {
        // Pins the money formatting to the C locale, so amounts read like 10000.00 whatever the
        // machine's locale is.
        std::setlocale(LC_MONETARY, "C");
        auto& s = engine.svc().config().settings();
        // Both names carry the characters that must be escaped in the title and the results line,
        // as head shows.
        s.dataFileName = "Acme <Test> & Co";
        s.stockSym = "A&B";
        s.TradesAllowed = 1;
        s.commFeeEnabled = false;
        s.commPrcntEnabled = false;
        s.openBalIndx = 3; // 10000
        auto& data = engine.svc().data();
        // Three bars on days 5, 6 and 7, with every price equal to 10 plus the day (15, 16, 17).
        // These match the input data dates in head.
        for (int day : {5, 6, 7}) {
            auto bar = std::make_shared<qvdata::StockPriceData>();
            bar->date = bg::date(2009, 1, day);
            bar->open = bar->high = bar->low = bar->close = 10.0 + day;
            data.addBar(bar);
        }
        // Marks every bar in use, so the report's start and end dates cover all three bars.
        data.setFullRange();
        // Routes reported errors to the recording sink, so tests can count what a build reported.
        engine.svc().errors().setSink(&errors);
    }

    // A log without a window argument, unlike the chart tests that pass one.
    std::unique_ptr<invest::TradeLog> newLog() {
        auto& s = engine.svc();
        return std::make_unique<invest::TradeLog>(s.config(), s.errors(), s.logger(), s.data());
    }

    // The clock lambda fixes the production time, so the report line in head is the same on every
    // run.
    results::HTMLReport report() {
        auto& s = engine.svc();
        return results::HTMLReport(s.config(), cache, s.errors(), s.data(),
                                   [] { return boost::posix_time::ptime(bg::date(2026, 12, 12), boost::posix_time::time_duration(14, 5, 9)); });
    }

    TestEngine engine;
    RecordingSink errors;
    genprg::GenDataCache cache{engine.svc().config()};
};

// Builds one transaction on the given day of the fixture's month. Arguments follow the Transaction
// field order.
invest::Transaction record(int day, OrderType type, const char* description, double quantity, double price,
                           double fee, double equity) {
    return invest::Transaction{bg::date(2009, 1, day), type, description, quantity, price, fee, equity};
}

} // namespace

TEST(HTMLReport, WholeDocumentForASmallTradeLog) {
    ReportFixture f;
    // Turns the charts off, so the whole document can be compared with plain text.
    f.engine.svc().config().setVariable("ReportCharts", "0"); // the text alone; the charts below
    auto log = f.newLog();
    // Out of the market for a day, then 100 shares long from 10 to 12 with a fee of 5 each way.
    log->addTransaction(record(5, OrderType::enterOut, "Enter Out", 0, 0, 0, 10000));
    log->addTransaction(record(5, OrderType::noOrder, "No order", 0, 0, 0, 10000));
    log->addTransaction(record(6, OrderType::exitOut, "Exit Out", 0, 0, 0, 10000));
    // Entry fee 5 takes equity from 10000 to 9995.
    log->addTransaction(record(6, OrderType::enterLong, "Enter Long order", 100, 10, 5, 9995));
    log->addTransaction(record(6, OrderType::noOrder, "No order", 0, 0, 0, 9995));
    // 9995 + 100 × (12 − 10) − 5 = 10190, the equity the table shows.
    log->addTransaction(record(7, OrderType::exitLong, "Exit Long order", 100, 12, 5, 10190));
    log->addTransaction(record(7, OrderType::noOrder, "No order", 0, 0, 0, 10190));
    // Total profit 190, maximum drawdown −5 on the given date, alternate profit 0: the order in
    // which the Best of Population section shows them.
    log->setCloseResults(190.0, -5.0, bg::date(2009, 1, 6), 0.0);
    log->compileTrades();

    auto report = f.report();
    // The second rule set is empty, so the Metastock heading is followed by nothing. The < and >
    // in the first rule come out escaped.
    report.build({*log, {"CLOSE < 5 AND OPEN > 6", "Exit A", "No rule generated", "No rule generated"}, {}});
    const std::string expected =
        head + broker +
        "<H2>Best of Population Results</H2><B>Total Profit </B>190.00   <B>Profit from Trades </B>190.00"
        "   <B>Alternate Profit </B>0.00<BR><B>Maximum Drawdown </B>-5.00   <B>on </B>Tuesday, January 06, 2009"
        "<BR><B>Number of Long Trades </B>1    <B>Profitable Long Trades </B>1"
        "    <B>Number of Short Trades </B>0    <B>Profitable Short Trades </B>0"
        "<H2>Search Results</H2>"
        "<H3>Enter Long when</H3>CLOSE &lt; 5 AND OPEN &gt; 6<H3>Exit Long when</H3>Exit A"
        "<H3>Enter Short when</H3>No rule generated<H3>Exit Short when</H3>No rule generated"
        "<H2>Metastock Search Results</H2>" +
        tableHead +
        "<TR><TD>Out<TD>January 05, 2009<TD>January 06, 2009<TD>0.00<TD>10000.00"
        "<TR><TD>Long<TD>January 06, 2009<TD>January 07, 2009<TD>190.00<TD>10190.00"
        "</TABLE></BODY></HTML>";
    EXPECT_EQ(report.text(), expected);
    // A valid build reports nothing to the sink.
    EXPECT_TRUE(f.errors.events().empty());
}

TEST(HTMLReport, EmptyTradeLogKeepsTheTableHeader) {
    ReportFixture f;
    auto log = f.newLog();
    log->compileTrades();
    auto report = f.report();
    // With no trades and no rule texts, both rule headings stand empty and the table closes right
    // after its header.
    report.build({*log, {}, {}});
    const std::string& text = report.text();
    EXPECT_NE(text.find("<H2>Search Results</H2><H2>Metastock Search Results</H2>" + tableHead + "</TABLE></BODY></HTML>"),
              std::string::npos)
        << text;
}

TEST(HTMLReport, BrokerSectionByTradesAllowedAndCommissions) {
    struct Case { int tradesAllowed; bool prcnt, fee; const char* types; const char* commission; const char* brokerFee; int errors; };
    // Each flag pair turns the commission into a percentage or "none" and the fee into an amount
    // or "none". TradesAllowed 7 has no trade type text.
    const Case cases[] = {
        {0, true, true, "Long and Short Trades", "5.00%", "10.95", 0},
        {2, true, false, "Short Trades Only", "5.00%", "none", 0},
        {1, false, true, "Long Trades Only", "none", "10.95", 0},
        {7, false, false, "", "none", "none", 1},
    };
    for (const auto& c : cases) {
        ReportFixture f;
        auto& s = f.engine.svc().config().settings();
        // Settings change after the fixture is built but before the report, so the build reads the
        // case's values.
        s.TradesAllowed = c.tradesAllowed;
        s.commPrcntEnabled = c.prcnt;
        s.commPrcnt = 5.0;
        s.commFeeEnabled = c.fee;
        s.commFee = 10.95;
        auto log = f.newLog();
        log->compileTrades();
        auto report = f.report();
        report.build({*log, {}, {}});
        const std::string expected = std::string("<B>Trade Types </B>") + c.types + "<BR><B>Brokerage Commission </B>" +
                                     c.commission + "   <B>Brokerage Fee </B>" + c.brokerFee + "   <B>Annual";
        EXPECT_NE(report.text().find(expected), std::string::npos) << c.tradesAllowed << "\n" << report.text();
        // Only the out-of-range case records an event of the kind counted here, and exactly one.
        EXPECT_EQ(f.errors.count(3, 13), c.errors) << c.tradesAllowed;
    }
}

TEST(HTMLReport, DocumentFromTheGenerationDataCache) {
    ReportFixture f;
    std::shared_ptr<invest::TradeLog> log = f.newLog();
    // A log with no trades: total profit −12.50 and alternate profit 1.25. Profit from trades
    // comes out 0.00.
    log->setCloseResults(-12.5, 0.0, bg::date(2009, 1, 7), 1.25);
    f.cache.setBestTradeLog(log);
    genprg::FormulasMap formulas;
    genprg::Formulas english(f.engine.svc().config());
    english.clear();
    for (const char* t : {"A > B", "C", "D", "E"}) english.append(t);
    formulas.emplace(0, english);
    // The rule texts reach the cache by swap, under key 0, where the report reads them.
    f.cache.swapFormulas(formulas);
    RecordingSink pages;
    f.cache.registerHandler(&pages);
    // Notifies with a handler registered, as a search would after a generation, before the report
    // reads the cache.
    f.cache.notify();

    auto report = f.report();
    // documentText builds from the cache without a build call. text() afterwards must return the
    // same string.
    const std::string text = report.documentText();
    EXPECT_EQ(text, report.text());
    EXPECT_NE(text.find("<B>Total Profit </B>-12.50   <B>Profit from Trades </B>0.00   <B>Alternate Profit </B>1.25"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<H2>Search Results</H2><H3>Enter Long when</H3>A &gt; B<H3>Exit Long when</H3>C"
                        "<H3>Enter Short when</H3>D<H3>Exit Short when</H3>E<H2>Metastock Search Results</H2><H2>Table"),
              std::string::npos)
        << text;
}

// The charts go in as two sections of their own and a style in the head; without them (by the
// setting, or for a renderer that draws no SVG) the report is the text it was.
TEST(HTMLReport, ChartsAreSectionsOfTheirOwn) {
    ReportFixture f;
    auto log = f.newLog();
    // No orders at all: equity 10005, 10006, 10007 on the three days, giving the 7 of profit
    // below.
    for (int day : {5, 6, 7}) log->addTransaction(record(day, OrderType::noOrder, "No order", 0, 0, 0, 10000 + day));
    log->setCloseResults(7.0, 0.0, bg::date(2009, 1, 5), 0.0);
    log->compileTrades();
    // The yardstick covers the log's own window, so the two equity curves span the same bars.
    const invest::BuyAndHold yardstick = invest::buyAndHold(f.engine.svc().config(), f.engine.svc().data(), log->window());
    // Two generations, with the best found in generation 1, enough to draw the progress chart.
    genprg::SearchHistory history{{{0, 5.0, -3.0, 4, 4}, {1, 7.0, -1.0, 4, 4}}, 1};
    results::HTMLReport::Results shown{*log, {"A", "B", "C", "D"}, {"E", "F", "G", "H"}};
    shown.inSampleBuyAndHold = &yardstick;
    shown.history = &history;

    auto report = f.report();
    // The same report object is built three times; each build replaces the text of the last.
    report.build(shown);
    const std::string withCharts = report.text();
    shown.charts = results::HTMLReport::Charts::none;
    report.build(shown);
    const std::string withoutCharts = report.text();
    shown.charts = results::HTMLReport::Charts::asConfigured;
    // Charts left as configured but switched off by the setting must give the same text as
    // Charts::none.
    f.engine.svc().config().setVariable("ReportCharts", "0");
    report.build(shown);
    EXPECT_EQ(report.text(), withoutCharts);

    // Cut out the style, the two sections and see the rest is the text without them.
    const auto cut = [](std::string text, const std::string& from, const std::string& to) {
        const auto begin = text.find(from);
        const auto end = text.find(to, begin);
        EXPECT_NE(begin, std::string::npos) << from;
        EXPECT_NE(end, std::string::npos) << to;
        if (begin != std::string::npos && end != std::string::npos) text.erase(begin, end - begin);
        return text;
    };
    // The chart style sits in the head before its closing tag; the two sections sit between body
    // sections.
    std::string rest = cut(withCharts, "<STYLE type=\"text/css\"> figure", "</HEAD>");
    rest = cut(rest, "<H2>Equity</H2>", "<H2>Search Results</H2>");
    rest = cut(rest, "<H2>Search Progress</H2>", "<H2>Table of Trades</H2>");
    EXPECT_EQ(rest, withoutCharts);
    // In order: the best figures, the equity, the rules, the progress, the trades.
    const auto at = [&](const char* text) { return withCharts.find(text); };
    EXPECT_LT(at("<H2>Best of Population Results</H2>"), at("<H2>Equity</H2><FIGURE><svg"));
    EXPECT_LT(at("<H2>Metastock Search Results</H2>"), at("<H2>Search Progress</H2><FIGURE><svg"));
    EXPECT_EQ(withCharts.find("<script"), std::string::npos);
    // The first http after the body opens must be the SVG namespace, so the body links to no
    // outside resource.
    EXPECT_EQ(withCharts.find("http", withCharts.find("<BODY>")), withCharts.find("http://www.w3.org/2000/svg"));

    // No history: no progress section; no curve: the equity section says so.
    shown.history = nullptr;
    // Charts back on, so the empty log shows how the sections behave with nothing to draw.
    f.engine.svc().config().setVariable("ReportCharts", "1");
    auto empty = f.newLog();
    empty->compileTrades();
    // A fresh Results with no history pointer, so only the equity section is expected.
    report.build({*empty, {}, {}});
    EXPECT_EQ(report.text().find("<H2>Search Progress</H2>"), std::string::npos);
    EXPECT_NE(report.text().find("<H2>Equity</H2>No bars to draw.<H2>Search Results</H2>"), std::string::npos);
}
