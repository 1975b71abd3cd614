// The whole user journey under Xvfb on a temporary home: the program starts and loads the
// remembered sample security; Start; the generation counter advances; Stop and Continue; the
// search finishes; every result page shows what the saved report and the command line's search
// with the same seed show; Save Results; Exit.
#include "ConfigTesting.h"
#include "FrameFixture.h"

#include "../cli/CliRun.h"

#include "app/CommandIds.h"
#include "app/PrgmStatusSzr.h"
#include "app/Services.h"
#include "genprog/GenDataCache.h"
#include "invest/TradeLog.h"
#include "results/EnglishPage.h"
#include "results/EquityChart.h"
#include "results/EquityDataset.h"
#include "results/EquityPage.h"
#include "results/HtmlText.h"
#include "results/MetastockPage.h"
#include "results/ResultsNotebook.h"
#include "results/StatisticsPage.h"
#include "results/TradesList.h"
#include "results/TradesPage.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <clocale>

using namespace gui_testing;
namespace ids = qvgui::ids;
using qvpages::StatisticsPage;
using testing_support::readFile;

namespace {

const std::string sampleData = QV_SOURCE_DIR "/data/Sample Data";

// A seeded search long enough to be stopped on its way.
const Overrides search{{"Seed", "7"}, {"PopulationSize", "30"}, {"NumberOfGenerations", "30"}, {"GenCountStop", "100"}};

// The generation the counter shows, or -1 when it shows a word.
int counterGeneration(FrameFixture& f) {
    long generation = -1;
    return f.counterText().ToLong(&generation) ? int(generation) : -1;
}

// The text after a report's label, up to the next tag, without the blanks around it.
wxString reportField(const std::string& report, const std::string& label) {
    const auto at = report.find(label);
    if (at == std::string::npos) return "(no " + label + ")";
    const auto from = at + label.size();
    return wxString::FromUTF8(report.substr(from, report.find('<', from) - from)).Trim().Trim(false);
}

// The report's text of one kind of rules, the four as the report shows them.
std::vector<std::string> reportRules(const std::string& report, const std::string& section) {
    std::vector<std::string> rules;
    auto at = report.find(section);
    for (const char* heading : {"<H3>Enter Long when</H3>", "<H3>Exit Long when</H3>", "<H3>Enter Short when</H3>",
                                "<H3>Exit Short when</H3>"}) {
        at = report.find(heading, at);
        if (at == std::string::npos) break;
        at += std::string(heading).size();
        rules.push_back(report.substr(at, report.find('<', at) - at));
    }
    return rules;
}

// The rows of the report's table of trades, each the texts of its cells.
std::vector<std::vector<std::string>> reportTrades(const std::string& report) {
    std::vector<std::vector<std::string>> rows;
    const std::string body = report.substr(report.find("<TBODY>"));
    for (auto at = body.find("<TR>"); at != std::string::npos; at = body.find("<TR>", at + 1)) {
        std::vector<std::string> cells;
        for (auto cell = body.find("<TD>", at); cell != std::string::npos && cell < body.find("<TR>", at + 1);
             cell = body.find("<TD>", cell + 1)) {
            const auto from = cell + 4;
            cells.push_back(body.substr(from, body.find('<', from) - from));
        }
        rows.push_back(cells);
    }
    return rows;
}

// The report without the line that says when it was made.
std::string withoutTime(std::string report) {
    const auto from = report.find("<BR>Report produced ");
    if (from != std::string::npos) report.erase(from, report.find("<BR>", from + 4) - from);
    return report;
}

// Amounts in the user's currency format, as the program and the command line make them.
struct UserMonetaryLocale {
    UserMonetaryLocale() { std::setlocale(LC_MONETARY, ""); }
    ~UserMonetaryLocale() { std::setlocale(LC_MONETARY, "C"); }
};

} // namespace

TEST(Journey, FromStartToExitThePagesShowTheSearchOfTheCommandLine) {
    UserMonetaryLocale locale;
    FrameFixture f(search);
    qvpages::ResultsNotebook& notebook = f.frame->results();
    StatisticsPage& statistics = notebook.statisticsPage();

    // The remembered sample security loads, and Start is offered.
    ASSERT_TRUE(f.waitForStatusCode(2));
    EXPECT_EQ(f.statusText(), loadedStatus);
    EXPECT_TRUE(f.svc().control().securityLoaded);
    EXPECT_TRUE(menuStates(*f.frame)[ids::start]);

    // Start: the counter shows the generations as they come.
    command(*f.frame, ids::start);
    ASSERT_TRUE(waitUntil([&] { return counterGeneration(f) >= 1; }));
    const int first = counterGeneration(f);
    ASSERT_TRUE(waitUntil([&] { return counterGeneration(f) > first; })) << "the counter advances";
    // The search may publish again between a refresh and this check, so the page is given
    // the time to catch up with the latest publication.
    EXPECT_TRUE(waitUntil([&] {
        return notebook.englishPage().ruleText(0).GetValue() ==
               wxString::FromUTF8(f.svc().genDataCache().getFormulas(0).getText(0));
    })) << "the pages show the best so far";

    // Stop, then Continue: the search goes on from where it paused.
    {
        DialogAnswerer answers({DialogAnswerer::press("Continue Search")});
        command(*f.frame, ids::stop);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].title, "Search Suspended");
    }
    const int paused = counterGeneration(f);
    ASSERT_TRUE(waitUntil([&] { return counterGeneration(f) > paused || f.svc().status().code() == 9; }));

    // It finishes.
    ASSERT_TRUE(f.waitForStatusCode(9, 120));
    ASSERT_TRUE(waitUntil([&] { return f.counterText() == "Ready"; }));
    ASSERT_TRUE(handlePendingEvents());

    // Save Results; the saved report is the command line's, but for the time it was made.
    const std::string reportPath = f.svc().config().programFolder() + "/Quorvex_Results_GE.htm";
    {
        DialogAnswerer answers({DialogAnswerer::press("No - Continue with the program")});
        command(*f.frame, ids::saveResults);
        ASSERT_EQ(answers.seen().size(), 1u);
        EXPECT_EQ(answers.seen()[0].title, "Quorvex Report Saved");
    }
    const std::string report = readFile(reportPath);
    testing_support::TempDir cliHome;
    std::string settings;
    for (const auto& [name, value] : search) settings += " --set " + name + "=" + value;
    const auto cli = testing_support::runCli(cliHome, "search --data '" + sampleData + "' --symbol GE" + settings +
                                                          " --quiet --report '" + cliHome.file("r.htm") +
                                                          "' --json '" + cliHome.file("s.json") + "'");
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(withoutTime(report), withoutTime(readFile(cliHome.file("r.htm"))));
    // Both drew the search's course from the generations the Progress page saw.
    EXPECT_NE(report.find("<H2>Search Progress</H2><FIGURE><svg"), std::string::npos);
    const std::string json = readFile(cliHome.file("s.json"));

    // The rules: on the pages as in the report and in the command line's document.
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "English" : "MetaStock");
        const qvpages::ResultsPages& page = kind == 0 ? static_cast<qvpages::ResultsPages&>(notebook.englishPage())
                                                      : static_cast<qvpages::ResultsPages&>(notebook.metastockPage());
        const auto inReport = reportRules(report, kind == 0 ? "<H2>Search Results</H2>" : "<H2>Metastock Search");
        ASSERT_EQ(inReport.size(), 4u);
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < 4; ++i) {
            shown.push_back(page.ruleText(i).GetValue().utf8_string());
            EXPECT_EQ(results::escapeAngles(shown[i]), inReport[i]) << i;
        }
        EXPECT_NE(json.find(std::string(kind == 0 ? "\"english\": " : "\"metastock\": ") + jsonArray(shown)),
                  std::string::npos)
            << jsonArray(shown);
    }

    // The statistics: the security, its dates, the amounts and the trade counts of the report.
    const struct {
        StatisticsPage::Field field;
        const char* label;
    } figures[] = {
        {StatisticsPage::startDate, "<B>Input Data Start Date </B>"},
        {StatisticsPage::endDate, "<B>Input Data End Date </B>"},
        {StatisticsPage::startingBalance, "<B>Starting Balance </B>"},
        {StatisticsPage::totalProfit, "<B>Total Profit </B>"},
        {StatisticsPage::profitFromTrades, "<B>Profit from Trades </B>"},
        {StatisticsPage::alternateProfit, "<B>Alternate Profit </B>"},
        {StatisticsPage::maximumDrawdown, "<B>Maximum Drawdown </B>"},
        {StatisticsPage::drawdownDate, "<B>on </B>"},
        {StatisticsPage::longTrades, "<B>Number of Long Trades </B>"},
        {StatisticsPage::profitableLong, "<B>Profitable Long Trades </B>"},
        {StatisticsPage::shortTrades, "<B>Number of Short Trades </B>"},
        {StatisticsPage::profitableShort, "<B>Profitable Short Trades </B>"},
    };
    EXPECT_EQ(statistics.value(StatisticsPage::security), "General Electric");
    EXPECT_EQ(statistics.value(StatisticsPage::symbol), "GE");
    EXPECT_EQ(statistics.value(StatisticsPage::startDate), "Tuesday, January 02, 1962");
    for (const auto& figure : figures) EXPECT_EQ(statistics.value(figure.field), reportField(report, figure.label)) << figure.label;
    EXPECT_EQ(statistics.messages().GetValue(),
              wxString::FromUTF8(f.svc().genDataCache().bestTradeLog()->cautions()));

    // The trades: the report's table, row by row.
    const qvpages::TradesList& list = statistics.tradesPage().list();
    const auto trades = reportTrades(report);
    ASSERT_GT(trades.size(), 1u);
    ASSERT_EQ(std::size_t(list.GetItemCount()), trades.size());
    for (std::size_t row = 0; row < trades.size(); ++row)
        for (int c = 0; c < 5; ++c)
            ASSERT_EQ(list.OnGetItemText(long(row), c).utf8_string(), trades[row][c]) << row << "," << c;

    // The equity chart: the best system's curve over every bar, drawn across the whole plot.
    qvpages::EquityChart& chart = statistics.equityPage().chart();
    const auto& dataset = dynamic_cast<const invest::EquityDataset&>(chart.layer(2));
    EXPECT_EQ(&dataset.curve(), &f.svc().genDataCache().bestTradeLog()->equityCurve());
    EXPECT_EQ(dataset.curve().size(), 15413u);
    const wxImage image = chart.render(wxSize(700, 260)).ConvertToImage();
    const results::ChartLayout& frame = chart.lastFrame();
    int columnsWithLine = 0;
    for (int x = int(frame.plotLeft()) + 1; x < int(frame.plotRight()) - 1; ++x)
        for (int y = int(frame.plotTop()); y <= int(frame.plotBottom()); ++y)
            if (image.GetBlue(x, y) > 150 && image.GetRed(x, y) < 140) {
                ++columnsWithLine;
                break;
            }
    EXPECT_EQ(columnsWithLine, int(frame.plotRight()) - int(frame.plotLeft()) - 2);
    EXPECT_GE(frame.dates.labels.size(), 6u);

    // Exit: no search runs, so the program ends without asking.
    DialogAnswerer none({});
    command(*f.frame, wxID_EXIT);
    EXPECT_TRUE(waitUntilDeleted(f.frame));
    EXPECT_TRUE(none.seen().empty());
}
