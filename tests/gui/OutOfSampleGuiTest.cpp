// The result pages after an out-of-sample check, the yardstick on the chart, the progress chart,
// and the exports and print commands of the File menu.
#include "FrameFixture.h"
#include "GuiDriver.h"

#include "app/Accessible.h"
#include "app/CommandIds.h"
#include "app/QvConfigMgr.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "invest/BuyAndHold.h"
#include "invest/TradeLog.h"
#include "results/ChartLegend.h"
#include "results/CsvExport.h"
#include "results/EquityChart.h"
#include "results/EquityPage.h"
#include "results/HeldOutBand.h"
#include "results/ProgressPage.h"
#include "results/ResultsNotebook.h"
#include "results/StatisticsPage.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <filesystem>

using namespace gui_testing;
namespace ids = qvgui::ids;
using qvpages::StatisticsPage;

namespace {

// Adds an OutOfSamplePercent override to the small search, for example "30".
Overrides searchHolding(const char* percent) {
    Overrides o = smallSearch();
    o.emplace_back("OutOfSamplePercent", percent);
    return o;
}

// Counts pixels whose red, green and blue match the colour exactly, ignoring alpha; each match
// adds the bool as 1.
int pixelsOf(const wxImage& image, const wxColour& colour) {
    int count = 0;
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
    return count;
}

// Legend entry names in the order the legend holds them.
std::vector<wxString> legendNames(const qvpages::EquityChart& chart) {
    std::vector<wxString> names;
    for (const auto& e : chart.legend().entries()) names.push_back(e.name);
    return names;
}

} // namespace

TEST(OutOfSampleGui, HeldOutBarsAreComparedShadedAndExported) {
    FrameFixture f(searchHolding("30"));
    ASSERT_TRUE(f.waitForLoad() && f.waitForStatusCode(2));
    command(*f.frame, ids::start);
    ASSERT_TRUE(f.waitForStatusCode(9));
    ASSERT_TRUE(waitUntil([&] { return f.counterText() == "Ready"; }));
    // The cache snapshot after the search; all three logs must exist before the pages are compared
    // with them.
    const auto shot = f.svc().genDataCache().snapshot();
    ASSERT_TRUE(shot->outOfSampleTradeLog && shot->outOfSampleBuyAndHold && shot->buyAndHold);

    StatisticsPage& statistics = f.frame->results().statisticsPage();
    // Amounts are formatted with the application's own currency text, so they match what the pages
    // show.
    const auto money = [&](double amount) { return wxString::FromUTF8(f.svc().util().currencyText(amount)); };
    EXPECT_TRUE(statistics.showsHeldOut());
    EXPECT_EQ(statistics.value(StatisticsPage::searched, StatisticsPage::compProfit), money(shot->bestTradeLog->getAcctProfit()));
    EXPECT_EQ(statistics.value(StatisticsPage::searched, StatisticsPage::compBuyAndHold), money(shot->buyAndHold->netProfit));
    EXPECT_EQ(statistics.value(StatisticsPage::heldOut, StatisticsPage::compProfit),
              money(shot->outOfSampleTradeLog->getAcctProfit()));
    EXPECT_EQ(statistics.value(StatisticsPage::heldOut, StatisticsPage::compBuyAndHold),
              money(shot->outOfSampleBuyAndHold->netProfit));
    EXPECT_EQ(statistics.value(StatisticsPage::heldOut, StatisticsPage::compLong),
              wxString::Format("%u (%u)", shot->outOfSampleTradeLog->longTrades(), shot->outOfSampleTradeLog->winningLong()));

    // The chart: the held-out bars shaded from the first of them, the grey yardstick, the key.
    qvpages::EquityChart& chart = statistics.equityPage().chart();
    // The band starts at the first held-out bar relative to the data start: a window starting at
    // 1200 with dataStartIndex 200 gives 1000.
    const auto firstHeldOut = static_cast<double>(shot->outOfSampleTradeLog->window().first - f.svc().data().dataStartIndex);
    EXPECT_EQ(chart.heldOutBand().from(), firstHeldOut);
    EXPECT_EQ(legendNames(chart), (std::vector<wxString>{"Best system", "Buy and hold", "Held out of the search"}));
    EXPECT_EQ(chart.boundingBox().xLast, static_cast<double>(f.svc().data().barsInUse() - 1));
    // lastFrame describes the layout of the most recent render, so it is read only after rendering
    // at 700x300.
    const wxImage image = chart.render(wxSize(700, 300)).ConvertToImage();
    const results::ChartLayout& frame = chart.lastFrame();
    EXPECT_GT(pixelsOf(image, qvpages::HeldOutBand::fill()), 1000);
    // The band's left edge is taken half a bar before its first bar, plus one pixel; three pixels
    // inside it must be the fill, and six pixels to the left must be white.
    const int bandLeft = static_cast<int>(frame.xPixel(firstHeldOut - 0.5)) + 1;
    EXPECT_EQ(image.GetRed(bandLeft + 3, int(frame.plotBottom()) - 3), qvpages::HeldOutBand::fill().Red());
    EXPECT_EQ(image.GetRed(bandLeft - 6, int(frame.plotBottom()) - 3), 255) << "white before the band";
    for (std::size_t i = 0; i < chart.layerCount(); ++i) EXPECT_TRUE(chart.layer(i).drawn()) << i;
    // The accessible description must name both the shaded band and the buy-and-hold ending.
    const wxString described = qvgui::accessibleDescription(chart);
    EXPECT_NE(described.Find("Held out of the search, shaded"), wxNOT_FOUND) << described;
    EXPECT_NE(described.Find("Buying and holding ends at"), wxNOT_FOUND) << described;

    // The progress chart holds the best and worst fitness of each of the four generations.
    const qvpages::ProgressPage& progress = statistics.progressPage();
    ASSERT_EQ(progress.best().size(), 4u);
    ASSERT_EQ(progress.worst().size(), 4u);
    // Best is at least worst in every generation, and the best value never falls from one
    // generation to the next.
    for (std::size_t g = 0; g < 4; ++g) EXPECT_GE(progress.best()[g], progress.worst()[g]) << g;
    for (std::size_t g = 1; g < 4; ++g) EXPECT_GE(progress.best()[g], progress.best()[g - 1]) << g;
    EXPECT_EQ(legendNames(progress.chart()), (std::vector<wxString>{"Best fitness", "Worst fitness"}));

    // The exports write what the core makes of the publication, to the file chosen.
    testing_support::TempDir out;
    std::vector<wxString> offered;
    wxString target;
    // The chooser stands in for the file dialog: it records the suggested name and returns target,
    // and an empty target cancels the export.
    f.frame->setFileChooser([&](const wxString&, const wxString& name) {
        offered.push_back(name);
        return target;
    });
    target = out.file("trades.csv");
    command(*f.frame, ids::exportTrades);
    target = out.file("equity.csv");
    command(*f.frame, ids::exportEquity);
    target = "";
    command(*f.frame, ids::exportEquity); // cancelled: nothing written
    // The cancelled export was still offered a name, so three names are recorded.
    EXPECT_EQ(offered, (std::vector<wxString>{"Quorvex_Trades_GE.csv", "Quorvex_Equity_GE.csv", "Quorvex_Equity_GE.csv"}));
    EXPECT_EQ(testing_support::readFile(out.file("trades.csv")), results::tradesCsv(*shot));
    EXPECT_EQ(testing_support::readFile(out.file("equity.csv")), results::equityCsv(*shot, f.svc().data()));
    // Only the two chosen files exist; the cancelled export wrote nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), {}), 2);

    // Print Preview opens the report's pages in a window of their own.
    const std::size_t before = wxTopLevelWindows.size();
    command(*f.frame, ids::previewReport);
    ASSERT_TRUE(waitUntil([&] { return wxTopLevelWindows.size() > before; }, 10));
    wxWindow* preview = wxTopLevelWindows.GetLast()->GetData();
    EXPECT_NE(preview, f.frame);
    // Close(true) forces the preview shut, and runFor(0.3) lets the event loop run before the
    // fixture is torn down.
    preview->Close(true);
    runFor(0.3);
}

TEST(OutOfSampleGui, WithoutHeldOutBarsOnlyTheYardstickIsAdded) {
    FrameFixture f(smallSearch());
    ASSERT_TRUE(f.waitForLoad() && f.waitForStatusCode(2));
    // The new commands wait for results, with their keys on the File menu.
    struct Item { int id; const char* label; };
    // Each label includes its accelerator after a tab.
    for (const Item& item : {Item{ids::exportTrades, "Export &Trades...\tCtrl-E"},
                             Item{ids::exportEquity, "Export &Equity...\tCtrl-Shift-E"},
                             Item{ids::printReport, "&Print Report...\tCtrl-P"},
                             Item{ids::previewReport, "Print Pre&view...\tCtrl-Shift-P"}}) {
        const wxMenuItem* menuItem = f.frame->GetMenuBar()->FindItem(item.id);
        ASSERT_NE(menuItem, nullptr) << item.label;
        EXPECT_EQ(menuItem->GetItemLabel(), item.label);
        // All four commands are disabled before any results exist.
        EXPECT_FALSE(menuStates(*f.frame).at(item.id)) << item.label;
    }
    command(*f.frame, ids::start);
    ASSERT_TRUE(f.waitForStatusCode(9));
    ASSERT_TRUE(waitUntil([&] { return f.counterText() == "Ready"; }));
    for (int id : {ids::exportTrades, ids::exportEquity, ids::printReport, ids::previewReport})
        EXPECT_TRUE(waitUntil([&] { return menuStates(*f.frame).at(id); }, 5)) << id;

    const auto shot = f.svc().genDataCache().snapshot();
    EXPECT_FALSE(shot->outOfSampleTradeLog);
    StatisticsPage& statistics = f.frame->results().statisticsPage();
    EXPECT_FALSE(statistics.showsHeldOut());
    EXPECT_EQ(statistics.value(StatisticsPage::searched, StatisticsPage::compBuyAndHold),
              wxString::FromUTF8(f.svc().util().currencyText(shot->buyAndHold->netProfit)));
    const qvpages::EquityChart& chart = statistics.equityPage().chart();
    // A negative start means the chart has no band.
    EXPECT_LT(chart.heldOutBand().from(), 0);
    EXPECT_EQ(legendNames(chart), (std::vector<wxString>{"Best system", "Buy and hold"}));
    // The chart is held by const reference, so render is reached through a const_cast.
    const wxImage image = const_cast<qvpages::EquityChart&>(chart).render(wxSize(600, 260)).ConvertToImage();
    EXPECT_EQ(pixelsOf(image, qvpages::HeldOutBand::fill()), 0);
    // More than 50 pixels of exact mid-grey show that the buy-and-hold yardstick was drawn.
    EXPECT_GT(pixelsOf(image, wxColour(128, 128, 128)), 50) << "the grey yardstick";
}
