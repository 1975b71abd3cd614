// The result pages under Xvfb: what every page shows before results, after a reset of the cache
// and for a publication; that no page ever shows two publications at once; the equity chart's
// drawing and zoom; a list of ten thousand trades; keyboard paging and screen-reader names.
#include "FrameFixture.h"
#include "Publications.h"

#include "app/Accessible.h"
#include "app/PrgmStatusSzr.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "invest/OpeningBalance.h"
#include "results/EnglishPage.h"
#include "results/EquityChart.h"
#include "results/EquityDataset.h"
#include "results/EquityPage.h"
#include "results/MetastockPage.h"
#include "results/ResultsNotebook.h"
#include "results/StatisticsPage.h"
#include "results/TradesList.h"
#include "results/TradesPage.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <set>
#include <thread>

using namespace gui_testing;
using qvpages::StatisticsPage;

namespace {

// A frame whose remembered security (the sample data's General Electric) has loaded.
struct PagesFixture : FrameFixture {
    // Status 2 is the code reached once a security has loaded; every test built on this fixture
    // needs the sample bars.
    PagesFixture() { EXPECT_TRUE(waitForStatusCode(2)); }
    qvpages::ResultsNotebook& notebook() { return frame->results(); }
    qvpages::ResultsPages& rulePage(int kind) {
        // Kind 0 is the English page and kind 1 the MetaStock page, the same numbering ruleText
        // uses.
        return kind == 0 ? static_cast<qvpages::ResultsPages&>(notebook().englishPage())
                         : static_cast<qvpages::ResultsPages&>(notebook().metastockPage());
    }
    StatisticsPage& statistics() { return notebook().statisticsPage(); }
    qvpages::TradesList& trades() { return statistics().tradesPage().list(); }
    qvpages::EquityChart& chart() { return statistics().equityPage().chart(); }
    const invest::EquityDataset& dataset() {
        // The equity data is expected at layer 2; if that layer is anything else, the reference
        // dynamic_cast throws std::bad_cast.
        return dynamic_cast<const invest::EquityDataset&>(chart().layer(2));
    }
    // Formats amounts with the program's own currency text, so comparisons with the statistics
    // page are on the displayed strings.
    wxString money(double amount) { return wxString::FromUTF8(svc().util().currencyText(amount)); }
};

// Same order as the expected security texts built in the reset test.
const StatisticsPage::Field securityFields[] = {StatisticsPage::security, StatisticsPage::symbol,
                                                StatisticsPage::startDate, StatisticsPage::endDate,
                                                StatisticsPage::startingBalance};
// After a reset with no results, each of these fields shows "  --".
const StatisticsPage::Field resultFields[] = {
    StatisticsPage::totalProfit,  StatisticsPage::profitFromTrades, StatisticsPage::alternateProfit,
    StatisticsPage::maximumDrawdown, StatisticsPage::drawdownDate,  StatisticsPage::longTrades,
    StatisticsPage::profitableLong, StatisticsPage::shortTrades,    StatisticsPage::profitableShort};

// Whether a pixel is part of the blue equity line (anti-aliased edges included).
bool lineBlue(const wxImage& image, int x, int y) {
    // Pure blue (0, 0, 255) and lighter blue edges pass. White fails on red and green, and black
    // axis lines fail on blue.
    return image.GetBlue(x, y) > 150 && image.GetRed(x, y) < 140 && image.GetGreen(x, y) < 140;
}

// The plot columns without any part of the line.
std::vector<int> columnsWithoutLine(const wxImage& image, const results::ChartLayout& frame) {
    std::vector<int> missing;
    // Starts one column past plotLeft and stops two before plotRight, so the plot's border columns
    // are never required to hold the line.
    for (int x = int(frame.plotLeft()) + 1; x < int(frame.plotRight()) - 1; ++x) {
        bool found = false;
        // Stops scanning a column at its first blue pixel.
        for (int y = int(frame.plotTop()); y <= int(frame.plotBottom()) && !found; ++y) found = lineBlue(image, x, y);
        if (!found) missing.push_back(x);
    }
    return missing;
}

// Scans the whole image, margins included, so any stray line pixel counts.
int bluePixels(const wxImage& image) {
    int count = 0;
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y) count += lineBlue(image, x, y);
    return count;
}

// Which of the publications a page shows; fails when its parts come from different ones.
struct Seen {
    // Each member stays null until that page's content matches one of the candidates.
    const Publication* english = nullptr;
    const Publication* metastock = nullptr;
    const Publication* statistics = nullptr;
    const Publication* trades = nullptr;
    const Publication* equity = nullptr;
};

// Identifies the publication by the text of rule 0, then requires rules 1 to 3 and the shown trade
// log to come from the same one. If no candidate matches, the test fails and the result is null.
const Publication* rulesOf(PagesFixture& f, int kind, const std::vector<const Publication*>& candidates) {
    const wxString first = f.rulePage(kind).ruleText(0).GetValue();
    for (const Publication* p : candidates) {
        if (first != wxString::FromUTF8(ruleText(*p, kind, 0))) continue;
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_EQ(f.rulePage(kind).ruleText(i).GetValue(), wxString::FromUTF8(ruleText(*p, kind, i)));
        EXPECT_EQ(f.rulePage(kind).shown().bestTradeLog, p->log);
        return p;
    }
    ADD_FAILURE() << "kind " << kind << " shows " << first;
    return nullptr;
}

// Each page is matched separately: the statistics by total profit, the trades by row count, the
// equity by the curve's address. A page that shows fields of two publications fails an EXPECT
// below.
Seen whatPagesShow(PagesFixture& f, const std::vector<const Publication*>& candidates) {
    Seen seen;
    seen.english = rulesOf(f, 0, candidates);
    seen.metastock = rulesOf(f, 1, candidates);
    for (const Publication* p : candidates) {
        const invest::TradeLog& log = *p->log;
        if (f.statistics().value(StatisticsPage::totalProfit) == f.money(log.getAcctProfit())) {
            seen.statistics = p;
            EXPECT_EQ(f.statistics().value(StatisticsPage::maximumDrawdown), f.money(log.maxDrawdown()));
            EXPECT_EQ(f.statistics().value(StatisticsPage::longTrades), wxString::Format("%u", log.longTrades()));
            EXPECT_EQ(f.statistics().shown().bestTradeLog, p->log);
        }
        // The test publications use different row counts (40 and 70), so the count alone picks
        // one.
        if (std::size_t(f.trades().GetItemCount()) == log.tradesVect().size()) {
            seen.trades = p;
            // List column 4 shows element 5 of a trade row, as in the column mapping of the trades
            // test.
            EXPECT_EQ(f.trades().OnGetItemText(f.trades().GetItemCount() - 1, 4),
                      wxString::FromUTF8(log.tradesVect().back()[5]));
        }
        // Compared by address: the dataset must refer to this log's own curve.
        if (&f.dataset().curve() == &log.equityCurve()) {
            seen.equity = p;
            EXPECT_EQ(f.chart().boundingBox().yHigh, results::fitView(log.equityCurve()).yHigh);
        }
    }
    // A null here means that page matched no candidate. The rule pages report the same case
    // through ADD_FAILURE in rulesOf.
    EXPECT_TRUE(seen.statistics && seen.trades && seen.equity) << "a page shows a mix";
    return seen;
}

} // namespace

TEST(ResultPages, BeforeResultsAndAfterAResetEveryPageShowsItsEmptyTexts) {
    struct Case {
        const char* what;
        bool securityLoaded;
    };
    for (const Case c : {Case{"the remembered security loaded", true}, Case{"no security loaded", false}}) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir empty;
        // Without a loaded security, stock data is read from an empty temporary directory, so
        // loading stops at status 1.
        FrameFixture f({}, [&](app::Services& s) {
            if (!c.securityLoaded) s.config().settings().pathToStock = empty.path() + "/";
        });
        ASSERT_TRUE(f.waitForStatusCode(c.securityLoaded ? 2 : 1));
        auto& notebook = f.frame->results();
        auto& statistics = notebook.statisticsPage();
        auto& chart = statistics.equityPage().chart();
        ASSERT_EQ(notebook.GetPageCount(), 3u);
        EXPECT_EQ(notebook.GetPageText(0), "Results");
        EXPECT_EQ(notebook.GetPageText(1), "MetaStock Results");
        EXPECT_EQ(notebook.GetPageText(2), "Statistics");
        EXPECT_EQ(statistics.tradeAndEquityNotebook().GetPageText(0), "Equity");
        EXPECT_EQ(statistics.tradeAndEquityNotebook().GetPageText(1), "Trades");

        // Before the first refresh.
        for (qvpages::ResultsPages* page : {static_cast<qvpages::ResultsPages*>(&notebook.englishPage()),
                                            static_cast<qvpages::ResultsPages*>(&notebook.metastockPage())})
            for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(page->ruleText(i).GetValue(), "No results");
        // Before the first refresh, fields show "--"; after a reset, they show "  --" with two
        // leading spaces.
        for (int field = 0; field < StatisticsPage::fieldCount; ++field)
            EXPECT_EQ(statistics.value(StatisticsPage::Field(field)), "--") << field;
        EXPECT_EQ(statistics.messages().GetValue(), "No messages");
        EXPECT_EQ(statistics.tradesPage().list().GetItemCount(), 0);
        EXPECT_EQ(f.counterText(), "Not Running");

        // Results, then a reset (as a new search or a confirmed configuration makes).
        if (c.securityLoaded) {
            // Thirty rows, so the trades list must reach 30 items once the queued events are
            // handled.
            publish(f.svc(), {"A", madeUpTradeLog(f.svc(), 30, 10000)});
            ASSERT_TRUE(handlePendingEvents());
            ASSERT_EQ(notebook.englishPage().ruleText(0).GetValue(), "A English rule 0");
            ASSERT_EQ(statistics.tradesPage().list().GetItemCount(), 30);
        }
        std::thread([&] { f.svc().genDataCache().reset(); }).join();
        ASSERT_TRUE(handlePendingEvents());
        for (std::size_t i = 0; i < 4; ++i) {
            // After a reset the text is "No results yet", not the "No results" shown before the
            // first refresh.
            EXPECT_EQ(notebook.englishPage().ruleText(i).GetValue(), "No results yet");
            EXPECT_EQ(notebook.metastockPage().ruleText(i).GetValue(), "No results yet");
        }
        // The security fields keep the loaded security's name, symbol, date range and opening
        // balance; the result fields are cleared.
        const std::vector<wxString> security =
            c.securityLoaded ? std::vector<wxString>{"General Electric", "GE", "Tuesday, January 02, 1962",
                                                     "Friday, March 24, 2023",
                                                     wxString::FromUTF8(f.svc().util().currencyText(
                                                         invest::openingBalance(f.svc().config())))}
                             : std::vector<wxString>(5, "  --");
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(statistics.value(securityFields[i]), security[i]) << i;
        for (StatisticsPage::Field field : resultFields) EXPECT_EQ(statistics.value(field), "  --") << field;
        EXPECT_EQ(statistics.messages().GetValue(), "");
        EXPECT_EQ(statistics.tradesPage().list().GetItemCount(), 0);
        // The chart draws its two axis lines and nothing else.
        const wxImage image = chart.render(wxSize(500, 260)).ConvertToImage();
        // Not one blue pixel: no equity line is drawn.
        EXPECT_EQ(bluePixels(image), 0);
        for (std::size_t i = 0; i < chart.layerCount(); ++i) EXPECT_FALSE(chart.layer(i).drawn()) << i;
        const results::ChartLayout& frame = chart.lastFrame();
        EXPECT_TRUE(frame.dates.labels.empty() && frame.values.labels.empty());
        // Red 0 forty pixels along each axis means a dark axis line is drawn there.
        EXPECT_EQ(image.GetRed(int(frame.plotLeft()) + 40, int(frame.plotBottom())), 0) << "the date axis line";
        EXPECT_EQ(image.GetRed(int(frame.plotLeft()), int(frame.plotTop()) + 40), 0) << "the value axis line";
        // The statistics page passed the event on: the frame's counter was refreshed.
        EXPECT_NE(f.counterText(), "Not Running");
    }
}

// Two publications that differ in tag, row count (40 against 70) and base (10000 against 20000),
// so every page can be matched to exactly one.
TEST(ResultPages, APublicationWhileAPageDrawsNeverMixesTwoPublications) {
    PagesFixture f;
    const Publication a{"A", madeUpTradeLog(f.svc(), 40, 10000)};
    const Publication b{"B", madeUpTradeLog(f.svc(), 70, 20000)};
    const std::vector<const Publication*> both{&a, &b};

    publish(f.svc(), a);
    ASSERT_TRUE(handlePendingEvents());
    Seen seen = whatPagesShow(f, both);
    EXPECT_TRUE(seen.english == &a && seen.metastock == &a && seen.statistics == &a && seen.trades == &a &&
                seen.equity == &a);
    const wxSize size(640, 300);
    const wxImage drawnA = f.chart().render(size).ConvertToImage();

    // B is published while the pages still show A: until its events come, every page draws A.
    publish(f.svc(), b);
    const wxImage drawnMeanwhile = f.chart().render(size).ConvertToImage();
    // Compares all RGB bytes of the image: 640 × 300 × 3 = 576,000.
    EXPECT_EQ(0, std::memcmp(drawnA.GetData(), drawnMeanwhile.GetData(), size.x * size.y * 3)) << "the chart drew A";
    seen = whatPagesShow(f, both);
    EXPECT_TRUE(seen.english == &a && seen.statistics == &a && seen.trades == &a && seen.equity == &a);
    // Handling the queued events switches every page to B at once.
    ASSERT_TRUE(handlePendingEvents());
    seen = whatPagesShow(f, both);
    EXPECT_TRUE(seen.english == &b && seen.metastock == &b && seen.statistics == &b && seen.trades == &b &&
                seen.equity == &b);
    const wxImage drawnB = f.chart().render(size).ConvertToImage();
    // B's curve differs, so its drawing must differ from A's.
    EXPECT_NE(0, std::memcmp(drawnA.GetData(), drawnB.GetData(), size.x * size.y * 3));

    // Publications racing the pages, faster than they refresh: each page shows one of them whole.
    std::atomic<bool> done{false};
    // 250 publications alternate b, a, b, ...; i = 249 is odd, so A is published last. With 2 ms
    // between them, this runs for at least half a second.
    std::thread publisher([&] {
        for (int i = 0; i < 250; ++i) {
            publishNow(f.svc(), i % 2 ? a : b);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        done = true;
    });
    std::set<const Publication*> shownOnEnglish;
    int checks = 0;
    // Stops early after the first failure, so one mix does not flood the output.
    while (!done && !testing::Test::HasFailure()) {
        // Handles events for 5 ms, so refreshes arrive while publications keep coming.
        runFor(0.005);
        seen = whatPagesShow(f, both);
        // Records which publication the English page showed on each check; a failed match would
        // add null.
        shownOnEnglish.insert(seen.english);
        ++checks;
    }
    publisher.join();
    ASSERT_TRUE(handlePendingEvents());
    seen = whatPagesShow(f, both);
    EXPECT_TRUE(seen.english == &a && seen.statistics == &a && seen.trades == &a && seen.equity == &a) << "the last";
    EXPECT_GT(checks, 3);
    // Exactly two entries means both A and B were seen and no check matched neither.
    EXPECT_EQ(shownOnEnglish.size(), 2u) << "both were seen while they raced";
}

TEST(ResultPages, TheEquityChartDrawsTheWholeCurveWithReadableAxesAndZooms) {
    PagesFixture f;
    const Publication a{"A", madeUpTradeLog(f.svc(), 40, 10000)};
    publish(f.svc(), a);
    ASSERT_TRUE(handlePendingEvents());
    qvpages::EquityChart& chart = f.chart();
    const std::vector<double>& curve = a.log->equityCurve();
    // One curve point per bar in use in the sample data.
    ASSERT_EQ(curve.size(), 15413u);
    EXPECT_EQ(chart.GetToolTipText(), "Displays the equity during the trading period.");
    EXPECT_EQ(chart.view().xFirst, 0);
    EXPECT_EQ(chart.view().xLast, 15412);
    // The first view fits the whole curve, with 1% headroom above the highest equity.
    EXPECT_DOUBLE_EQ(chart.view().yHigh, a.log->highestEquity() * 1.01);

    // With the real font at the smallest size the window allows and at larger ones: a line over
    // the whole plot, labels that fit and never overlap, values in hundreds.
    const auto expectReadable = [&](const wxSize& size) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const wxImage image = chart.render(size).ConvertToImage();
        const results::ChartLayout& frame = chart.lastFrame();
        const std::vector<int> missing = columnsWithoutLine(image, frame);
        EXPECT_TRUE(missing.empty()) << missing.size() << " columns without the line, the first " << missing.front();
        for (std::size_t i = 0; i < chart.layerCount(); ++i) EXPECT_TRUE(chart.layer(i).drawn()) << i;
        const auto& dates = frame.dates.labels;
        // At least one date label per 120 pixels of width; for example, 640 pixels need at least 5
        // labels.
        EXPECT_GE(dates.size(), std::size_t(size.x / 120));
        for (std::size_t i = 0; i < dates.size(); ++i) {
            EXPECT_GE(dates[i].left, frame.plotLeft());
            EXPECT_LE(dates[i].left + dates[i].width, frame.plotRight());
            EXPECT_LE(dates[i].top + dates[i].height, size.y);
            if (i > 0) {
                // Neighbouring date labels are kept more than 4 pixels apart.
                EXPECT_GT(dates[i].left, dates[i - 1].left + dates[i - 1].width + 4) << dates[i].text;
            }
        }
        const auto& values = frame.values.labels;
        EXPECT_GE(values.size(), 2u);
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_GE(values[i].left, 0) << values[i].text;
            // Value labels are whole hundreds; std::stol throws if a label does not start with a
            // number.
            EXPECT_EQ(std::stol(values[i].text) % 100, 0) << values[i].text;
            if (i > 0) {
                // Each value label sits wholly above the one before it, so the labels run from the
                // bottom up.
                EXPECT_LT(values[i].top + values[i].height, values[i - 1].top) << values[i].text;
            }
        }
    };
    // The smallest size the window allows is the hardest case for fitting labels.
    expectReadable(chart.GetMinSize());
    expectReadable(wxSize(640, 240));
    expectReadable(wxSize(1240, 720));

    // The wheel zooms around the pointer: the bar under it stays there; the values fit the bars
    // in view. A double click shows everything again.
    chart.SetSize(wxSize(800, 300));
    chart.render(wxSize(800, 300));
    const double pointer = 600;
    // xData turns a pixel column into a bar position; it is used to check that the zoom is
    // anchored at the pointer.
    const double barUnderPointer = chart.lastFrame().xData(pointer);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_x = int(pointer);
    // Three notches of 120; each notch shrinks the span to 0.8, so 15412 becomes about 7890.9
    // bars.
    wheel.m_wheelRotation = 3 * 120;
    wheel.m_wheelDelta = 120;
    wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    chart.GetEventHandler()->ProcessEvent(wheel);
    const results::ChartView zoomed = chart.view();
    EXPECT_NEAR(zoomed.xLast - zoomed.xFirst, 15412 * 0.8 * 0.8 * 0.8, 1e-6);
    chart.render(wxSize(800, 300));
    EXPECT_NEAR(chart.lastFrame().xData(pointer), barUnderPointer, 1e-6);
    // The value axis refits to the bars in view, with no headroom after a zoom.
    const results::ValueRange visible = results::equityRange(curve, zoomed.xFirst, zoomed.xLast);
    EXPECT_EQ(zoomed.yLow, visible.low);
    EXPECT_EQ(zoomed.yHigh, visible.high);
    // Even zoomed in, every plot column still holds part of the line.
    EXPECT_TRUE(columnsWithoutLine(chart.render(wxSize(800, 300)).ConvertToImage(), chart.lastFrame()).empty());
    // Keys with the focus: Right moves later, Home fits.
    wxKeyEvent right(wxEVT_KEY_DOWN);
    right.m_keyCode = WXK_RIGHT;
    chart.GetEventHandler()->ProcessEvent(right);
    EXPECT_GT(chart.view().xFirst, zoomed.xFirst);
    wxMouseEvent twice(wxEVT_LEFT_DCLICK);
    chart.GetEventHandler()->ProcessEvent(twice);
    EXPECT_EQ(chart.view().xFirst, 0);
    EXPECT_EQ(chart.view().xLast, 15412);
    // Zooming never goes outside the data nor closer than ten bars.
    for (int i = 0; i < 60; ++i) chart.zoom(0.5, 400);
    EXPECT_NEAR(chart.view().xLast - chart.view().xFirst, 10, 1e-9);
    // Sixty doublings would go far past the data, so the view must stop at the full range, 0 to
    // 15412.
    for (int i = 0; i < 60; ++i) chart.zoom(2, 100);
    EXPECT_EQ(chart.view().xFirst, 0);
    EXPECT_EQ(chart.view().xLast, 15412);
}

TEST(ResultPages, TenThousandTradesShowAtOnceWithNoCellCutOff) {
    PagesFixture f;
    // 10,000 trades; a base of one million makes the equity and profit texts wide.
    const Publication many{"Many", madeUpTradeLog(f.svc(), 10000, 1'000'000)};
    publish(f.svc(), many);
    ASSERT_TRUE(handlePendingEvents());
    qvpages::TradesList& list = f.trades();
    const auto& rows = many.log->tradesVect();
    ASSERT_EQ(rows.size(), 10000u);
    ASSERT_EQ(list.GetItemCount(), 10000);
    EXPECT_EQ(list.GetName(), "TradesList");
    EXPECT_EQ(list.GetToolTipText(), "Displays a listing of the trades.");
    const char* const headers[] = {"Trade Type", "Entry Date", "Exit Date", "Profit", "Equity"};
    // Maps each list column to an element of a trade row; element 4 has no column.
    const std::size_t rowTexts[] = {0, 1, 2, 3, 5};
    ASSERT_EQ(list.GetColumnCount(), 5);
    for (int c = 0; c < 5; ++c) {
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
        list.GetColumn(c, column);
        EXPECT_EQ(column.GetText(), headers[c]);
        // Profit and Equity are right-aligned; the three text columns are left-aligned.
        EXPECT_EQ(column.GetAlign(), c >= 3 ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT) << headers[c];
        // Every text of the column fits it.
        std::set<std::string> texts;
        for (const auto& row : rows) texts.insert(row[rowTexts[c]]);
        int widest = list.GetTextExtent(headers[c]).x;
        for (const std::string& text : texts) widest = std::max(widest, list.GetTextExtent(wxString::FromUTF8(text)).x);
        // A column must fit its widest text or header with at least 8 pixels to spare.
        EXPECT_GE(list.GetColumnWidth(c), widest + 8) << headers[c];
    }
    // Checks the first, second, middle and last rows.
    for (long row : {0L, 1L, 4999L, 9999L})
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(list.OnGetItemText(row, c), wxString::FromUTF8(rows[row][rowTexts[c]])) << row << "," << c;
    // The log opens out of the market at bar 0 and goes long at bar 1, so the first two rows are
    // Out and Long.
    EXPECT_EQ(list.OnGetItemText(0, 0), "Out");
    EXPECT_EQ(list.OnGetItemText(1, 0), "Long");
}

TEST(ResultPages, PagesTurnFromTheKeyboardAndEveryControlHasANameForScreenReaders) {
    PagesFixture f;
    publish(f.svc(), {"A", madeUpTradeLog(f.svc(), 40, 10000)});
    ASSERT_TRUE(handlePendingEvents());
    auto& notebook = f.notebook();
    auto& inner = f.statistics().tradeAndEquityNotebook();

    // Names: the rule boxes by their rows, the others by what they hold.
    const char* const rows[] = {"Enter Long when", "Exit Long when", "Enter Short when", "Exit Short when"};
    for (int kind : {0, 1})
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(qvgui::accessibleName(f.rulePage(kind).ruleText(i)), rows[i]);
    EXPECT_EQ(qvgui::accessibleName(f.statistics().messages()), "Messages");
    EXPECT_EQ(qvgui::accessibleName(f.trades()), "Trades");
    EXPECT_EQ(qvgui::accessibleName(f.chart()), "Equity chart");
    // The description carries the sample data's date range after the tooltip text.
    EXPECT_TRUE(qvgui::accessibleDescription(f.chart()).StartsWith("Displays the equity during the trading period. From "
                                                                    "Tuesday, January 02, 1962 to Friday, March 24, 2023"))
        << qvgui::accessibleDescription(f.chart());

    // Real key presses: Ctrl+Page Down and Ctrl+Page Up turn the innermost notebook around the
    // focus, Ctrl+Tab and Ctrl+Shift+Tab too.
    f.frame->Raise();
    wxUIActionSimulator keys;
    keys.MouseMove(f.frame->GetScreenRect().GetPosition() + wxPoint(200, 200)); // the keyboard follows the pointer
    runFor(0.2);
    // Waits after setting the focus and after the key, so the focus change and the page turn are
    // handled before the next check.
    const auto press = [&](wxWindow& focus, int key, int modifiers) {
        focus.SetFocus();
        runFor(0.1);
        keys.Char(key, modifiers);
        runFor(0.2);
    };
    notebook.SetSelection(0);
    // Ctrl+Page Down from a rule box on the first page turns the outer notebook to the second
    // page.
    press(f.rulePage(0).ruleText(2), WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_EQ(notebook.GetSelection(), 1);
    press(notebook, WXK_TAB, wxMOD_CONTROL);
    EXPECT_EQ(notebook.GetSelection(), 2);
    inner.SetSelection(0);
    // From the chart inside the inner notebook, Ctrl+Page Down turns only the inner notebook.
    press(f.chart(), WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_EQ(inner.GetSelection(), 1) << "the inner notebook turns";
    EXPECT_EQ(notebook.GetSelection(), 2);
    press(f.trades(), WXK_PAGEUP, wxMOD_CONTROL);
    EXPECT_EQ(inner.GetSelection(), 0);
    // The messages box lies outside the inner notebook, so Ctrl+Shift+Tab turns the outer notebook
    // from Statistics back to MetaStock Results.
    press(f.statistics().messages(), WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(notebook.GetSelection(), 1);
    // Plain keys stay with the control that has the focus.
    press(f.rulePage(1).ruleText(0), WXK_PAGEDOWN, wxMOD_NONE);
    EXPECT_EQ(notebook.GetSelection(), 1);
}
