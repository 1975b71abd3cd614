/*
 * Assembles the HTML report piece by piece into text_. documentText takes the published snapshot
 * from the cache and packs its trade logs, yardsticks and two rule-text lists into a Results. It
 * then hands that to build, which clears text_ and calls the append steps in page order. Each step
 * only adds to text_, so reordering the calls in build reorders the page. Settings come from
 * config_, bar dates from data_, amounts from util_ and the report's time from clock_.
 */
#include "results/HTMLReport.h"

#include "app/BuildInfo.h"
#include "app/DataUtility.h"
#include "app/ErrorReporter.h"
#include "app/QvConfigMgr.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "genprog/PublishedTexts.h"
#include "invest/BuyAndHold.h"
#include "invest/OpeningBalance.h"
#include "invest/TradeLog.h"
#include "results/HtmlText.h"
#include "results/ReportCharts.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cassert>
#include <cstdio>

namespace results {

namespace {
// The value is printed as given, with no scaling, so settings must already be in percent.
std::string percent(double value) { return app::DataUtility::doubleToFixed2(value) + "%"; }

std::string count(unsigned value) { return std::to_string(value); }

std::string longDate(const boost::gregorian::date& d) {
    // Special dates give an empty string and never reach longDateText.
    if (d.is_special()) return {};
    return app::DataUtility::longDateText(d.year(), d.month(), d.day());
}

std::string timeOfDay(const boost::posix_time::ptime& t) {
    const auto tod = t.time_of_day();
    // Each part is zero-padded to two digits, e.g. 9:05:03 gives "09:05:03".
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(tod.hours()),
                  static_cast<int>(tod.minutes()), static_cast<int>(tod.seconds()));
    return buffer;
}

// A chart scales to the page and is never split across printed pages, nor parted from its heading.
const char* const chartStyle =
    "<STYLE type=\"text/css\"> figure {margin: 0.5em 0em; max-width: 60em; break-inside: avoid; "
    "page-break-inside: avoid} figure svg {display: block; max-width: 100%; height: auto} "
    "figcaption {font-size: small} h2 {break-after: avoid; page-break-after: avoid}</STYLE>";

const char* const ruleHeadings[] = {"<H3>Enter Long when</H3>", "<H3>Exit Long when</H3>",
                                    "<H3>Enter Short when</H3>", "<H3>Exit Short when</H3>"};
} // namespace

HTMLReport::HTMLReport(app::QvConfigMgr& config, genprg::GenDataCache& cache, app::ErrorReporter& errors,
                       const qvdata::DataContainer& data, Clock clock)
    : config_(config), util_(config.util()), cache_(cache), errors_(errors), data_(data), clock_(std::move(clock)) {}

// Whole seconds in the machine's local time zone.
boost::posix_time::ptime HTMLReport::localTimeNow() { return boost::posix_time::second_clock::local_time(); }

std::string HTMLReport::documentText(const genprg::SearchHistory* history, Charts charts) {
    // Results keeps only a reference and raw pointers into this snapshot, so it must stay alive
    // until build has returned.
    const auto published = cache_.snapshot();
    assert(published && published->bestTradeLog && "spBestTradeLog");
    // Index 0 fills english and index 1 the second rule list, following the order of Results'
    // members.
    Results results{*published->bestTradeLog, genprg::publishedTexts(*published, 0), genprg::publishedTexts(*published, 1)};
    results.inSampleBuyAndHold = published->buyAndHold.get();
    // Without a held-out log, all three out-of-sample pointers stay null, and build skips that
    // section.
    if (published->outOfSampleTradeLog) {
        results.outOfSample = published->outOfSampleTradeLog.get();
        results.outOfSampleBuyAndHold = published->outOfSampleBuyAndHold.get();
    }
    results.history = history;
    results.charts = charts;
    build(results);
    return text_;
}

void HTMLReport::build(const Results& results) {
    // Charts need both the caller's asConfigured and the "ReportCharts" flag; Charts::none wins
    // over the setting.
    const bool charts = results.charts == Charts::asConfigured && config_.flag("ReportCharts");
    text_.clear();
    appendHead();
    // The chart style has to sit inside HEAD, so it goes between appendHead and the closing tag.
    if (charts) text_ += chartStyle;
    text_ += "</HEAD>";
    appendHeading();
    createBrokerReport();
    appendBestResults(results.tradeLog);
    if (charts) appendEquityChart(results);
    text_ += "<H2>Search Results</H2>";
    appendRuleTexts(results.english);
    text_ += "<H2>Metastock Search Results</H2>";
    appendRuleTexts(results.metastock);
    if (charts) appendProgressChart(results);
    appendTradesTable(results.tradeLog);
    // The held-out section comes last, after the main table of trades.
    if (results.outOfSample) appendOutOfSample(results);
    text_ += "</BODY></HTML>";
}

void HTMLReport::appendHead() {
    text_ += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
             "\"http://www.w3.org/TR/html4/loose.dtd\">";
    text_ += "<HTML><HEAD>";
    // The file name comes from user data and is escaped so that it cannot break the markup.
    text_ += "<TITLE>Quorvex Report for " + htmlEscape(config_.settings().dataFileName) + "</TITLE>";
    text_ += "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >";
    text_ += "<STYLE type=\"text/css\"> h1, h2, h3, h4, h5, h6 "
             "{margin: 0.5em 0em 0em 0em;font-weight: bold;color: #333399}</STYLE>";
    text_ += "<STYLE type=\"text/css\"> h1 {font-size: x-large}</STYLE>";
    text_ += "<STYLE type=\"text/css\"> h2 {font-size: large}</STYLE>";
    text_ += "<STYLE type=\"text/css\"> h3 {font-size: medium}</STYLE>";
    text_ += "<STYLE type=\"text/css\"> h4 {font-size: small}</STYLE>";
}

void HTMLReport::appendHeading() {
    // The clock is read once, so the date and the time come from the same instant.
    const auto now = clock_();
    text_ += "<BODY><H1>Tessavar (Quorvex)</H1>";
    text_ += "<BR>Report produced " + longDate(now.date()) + " at " + timeOfDay(now) + " by Quorvex version " +
             std::to_string(QV_VERSION_MAJOR) + "." + std::to_string(QV_VERSION_MINOR) + "<BR>";
    const app::UserSettings& s = config_.settings();
    text_ += "<B>Results for </B>" + htmlEscape(s.dataFileName);
    text_ += "   <B>Symbol </B>" + htmlEscape(s.stockSym);
    text_ += "<BR><B>Input Data Start Date </B>" + data_.startDateTextInUse();
    text_ += "   <B>Input Data End Date </B>" + data_.endDateTextInUse();
}

void HTMLReport::createBrokerReport() {
    const app::UserSettings& s = config_.settings();
    text_ += "<H2>Broker Configuration Settings</H2>";
    text_ += "<B>Starting Balance </B>" + money(invest::openingBalance(config_));
    text_ += "   <B>Trade Types </B>";
    // Any other value reports an error and leaves the field after "Trade Types" blank.
    switch (s.TradesAllowed) {
    case 0: text_ += "Long and Short Trades"; break;
    case 1: text_ += "Long Trades Only"; break;
    case 2: text_ += "Short Trades Only"; break;
    default: app::reportError(errors_, "HTMLReport::createBrokerReport", "Wrong TradesAllowed."); break;
    }
    // A disabled commission or fee reads "none" rather than a zero amount.
    text_ += "<BR><B>Brokerage Commission </B>" + (s.commPrcntEnabled ? percent(s.commPrcnt) : std::string("none"));
    text_ += "   <B>Brokerage Fee </B>" + (s.commFeeEnabled ? money(s.commFee) : std::string("none"));
    text_ += "   <B>Annual Alternate or Interest Rate </B>" + percent(s.annualInt);
    text_ += "<BR><B>Long Margin Rate </B>" + percent(s.longMargPrcnt);
    text_ += "   <B>Short Margin Rate </B>" + percent(s.shortMargPrcnt);
    text_ += "   <B>Minimum Short Price </B>" + money(s.minimumShort);
    text_ += "   <B>Maintenance Rate </B>" + percent(s.maintPercent);
    text_ += "   <B>Maintenance Price </B>" + money(s.maintenancePrice);
}

void HTMLReport::appendBestResults(const invest::TradeLog& log) {
    text_ += "<H2>Best of Population Results</H2>";
    appendRunFigures(log);
}

// Shared by the best results and the out-of-sample section, so both show the same figures in the
// same layout.
void HTMLReport::appendRunFigures(const invest::TradeLog& log) {
    text_ += "<B>Total Profit </B>" + money(log.getAcctProfit());
    text_ += "   <B>Profit from Trades </B>" + money(log.profitFromTrades());
    text_ += "   <B>Alternate Profit </B>" + money(log.alternateProfit());
    text_ += "<BR><B>Maximum Drawdown </B>" + money(log.maxDrawdown());
    text_ += "   <B>on </B>" + longDate(log.maxDrawdownDate());
    text_ += "<BR><B>Number of Long Trades </B>" + count(log.longTrades());
    text_ += "    <B>Profitable Long Trades </B>" + count(log.winningLong());
    text_ += "    <B>Number of Short Trades </B>" + count(log.shortTrades());
    text_ += "    <B>Profitable Short Trades </B>" + count(log.winningShort());
}

void HTMLReport::appendOutOfSample(const Results& results) {
    const invest::TradeLog& log = *results.outOfSample;
    // Each part is shown by the dates of its first and last bar, plus its bar count.
    const qvdata::BarWindow inSample = results.tradeLog.window();
    const qvdata::BarWindow heldOut = log.window();
    text_ += "<H2>Out-of-Sample Results</H2>";
    text_ += "<B>Searched Data </B>" + longDate(data_.getDate(inSample.first)) + " to " +
             longDate(data_.getDate(inSample.last)) + " (" + std::to_string(inSample.bars()) + " bars)";
    text_ += "<BR><B>Held-out Data </B>" + longDate(data_.getDate(heldOut.first)) + " to " +
             longDate(data_.getDate(heldOut.last)) + " (" + std::to_string(heldOut.bars()) + " bars)";
    text_ += "<BR>The best system traded the held-out data from a fresh account of the same settings.<BR>";
    appendRunFigures(log);
    // The two buy-and-hold profits are shown only as a pair, so both yardsticks must exist.
    if (results.inSampleBuyAndHold && results.outOfSampleBuyAndHold) {
        text_ += "<BR><B>Buy and Hold Profit on the Searched Data </B>" + money(results.inSampleBuyAndHold->netProfit);
        text_ += "   <B>Buy and Hold Profit on the Held-out Data </B>" + money(results.outOfSampleBuyAndHold->netProfit);
    }
    appendTradesTable(log, "<H2>Table of Out-of-Sample Trades</H2>");
}

void HTMLReport::appendEquityChart(const Results& results) {
    text_ += "<H2>Equity</H2>";
    // The opening balance lets the chart rebase the held-out curve onto the searched one.
    // dataStartIndex turns absolute bar indices into positions among the dates in use.
    const std::string svg = equityChartSvg({results.tradeLog, results.inSampleBuyAndHold, results.outOfSample,
                                            results.outOfSampleBuyAndHold, invest::openingBalance(config_),
                                            data_.dataStartIndex, data_.datesInUse()});
    // The chart is empty when the searched curve or the dates are empty; the heading stays,
    // followed by a note.
    if (svg.empty()) {
        text_ += "No bars to draw.";
        return;
    }
    // The caption names only the parts that were drawn: the grey yardstick and the shaded held-out
    // band.
    text_ += "<FIGURE>" + svg + "<FIGCAPTION>The best system's equity at the close of every bar";
    if (results.inSampleBuyAndHold) text_ += ", beside buying and holding (grey)";
    if (results.outOfSample) text_ += "; the shaded part was held out of the search and traded afterwards";
    text_ += ".</FIGCAPTION></FIGURE>";
}

void HTMLReport::appendProgressChart(const Results& results) {
    // Without a history, or when the chart is empty, even the heading is left out, unlike the
    // equity chart.
    if (!results.history) return;
    const std::string svg = progressChartSvg(*results.history);
    if (svg.empty()) return;
    text_ += "<H2>Search Progress</H2><FIGURE>" + svg +
             "<FIGCAPTION>The best and the worst fitness of every generation.</FIGCAPTION></FIGURE>";
}

void HTMLReport::appendRuleTexts(const std::vector<std::string>& texts) {
    // An empty list means the texts do not exist; build has already written the section heading,
    // and it stands alone.
    if (texts.empty()) return;
    // The texts are paired with ruleHeadings by index: enter long, exit long, enter short, exit
    // short.
    assert(texts.size() == 4 && "four rule texts");
    for (std::size_t i = 0; i < 4; ++i) text_ += ruleHeadings[i] + escapeAngles(texts[i]);
}

void HTMLReport::appendTradesTable(const invest::TradeLog& log, const char* heading) {
    text_ += heading;
    text_ += "<TABLE><TR>";
    text_ += "<TH>Trade Type<TH>Entry Date<TH>Exit Date<TH>Profit<TH>Equity";
    text_ += "<TBODY>";
    for (const auto& row : log.tradesVect()) {
        // Columns: type, entry date, exit date, profit, reason, equity; the reason is not shown.
        text_ += "<TR>";
        // Cell 4, the reason, is skipped, so the five cells line up with the five header columns.
        for (std::size_t column : {0u, 1u, 2u, 3u, 5u}) text_ += "<TD>" + row[column];
    }
    text_ += "</TABLE>";
}

// Every amount in the report goes through here, so all of them share the currency format.
std::string HTMLReport::money(double amount) const { return util_.currencyText(amount); }

} // namespace results
