// The report's charts: well-formed SVG (read back by an XML parser), one point per bar, labels
// clear of each other and inside the picture, and the report without them unchanged.
#include "results/ReportCharts.h"

#include "app/ErrorReporter.h"
#include "data/BarWindow.h"
#include "data/DataContainer.h"
#include "genprog/GenDataCache.h"
#include "genprog/SearchHistory.h"
#include "invest/BuyAndHold.h"
#include "invest/OpeningBalance.h"
#include "invest/TradeLog.h"
#include "results/HTMLReport.h"
#include "results/SvgChart.h"

#include "support/TestSupport.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <sstream>

using testing_support::TestEngine;

namespace {

namespace bg = boost::gregorian;
namespace pt = boost::property_tree;

// A label's box as a reader works it out from the SVG alone: the font size the picture sets,
// a width of 0.7 em a character (wider than the average of the sans-serif faces over these
// texts) and a height of 1.2 em around the baseline's text, placed by its anchor.
struct Box {
    // Edges in picture units, from the label's anchor point and the picture's font size.
    std::string text;
    double left, top, right, bottom;
};

struct Picture {
    // Width and height come from the viewBox, the font size from the root's font-size attribute.
    double width = 0, height = 0, fontSize = 0;
    std::vector<std::pair<std::string, std::size_t>> polylines; // class, number of points
    // Every point of every polyline, in document order, so tests can index the searched points
    // before the held-out ones.
    std::vector<std::pair<double, double>> points;              // every polyline point
    std::vector<Box> labels;
    // Counts rect elements with the one fill colour the tests look for; the equity test expects
    // two of them when a held-out part exists.
    std::size_t bands = 0;
};

// Walks the tree depth first and gathers polylines, text labels and shaded rects from every level,
// so nesting in groups does not hide them.
void collect(const pt::ptree& node, Picture& picture) {
    for (const auto& [name, child] : node) {
        if (name == "polyline") {
            // The points attribute is space-separated x,y pairs. Each pair is split at its comma.
            std::istringstream in(child.get<std::string>("<xmlattr>.points"));
            std::string pair;
            std::size_t count = 0;
            while (in >> pair) {
                const auto comma = pair.find(',');
                picture.points.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
                ++count;
            }
            picture.polylines.emplace_back(child.get<std::string>("<xmlattr>.class"), count);
        } else if (name == "text") {
            const std::string text = child.data();
            const double x = child.get<double>("<xmlattr>.x"), y = child.get<double>("<xmlattr>.y");
            const std::string anchor = child.get<std::string>("<xmlattr>.text-anchor", "start");
            // For example, at font size 12 a five-character label is 0.7 × 12 × 5 = 42 wide.
            const double width = 0.7 * picture.fontSize * static_cast<double>(text.size());
            // End-anchored text ends at x and middle-anchored text is centred on it. Otherwise it
            // starts at x.
            const double left = anchor == "end" ? x - width : anchor == "middle" ? x - width / 2 : x;
            // Top 0.95 em above and bottom 0.25 em below the baseline, 1.2 em in all.
            picture.labels.push_back({text, left, y - 0.95 * picture.fontSize, left + width, y + 0.25 * picture.fontSize});
        } else if (name == "rect" && child.get<std::string>("<xmlattr>.fill", "") == "#ffe4b5") {
            ++picture.bands;
        }
        // Attributes sit under a child named <xmlattr> in a property tree; recursion skips it and
        // descends into elements.
        if (name != "<xmlattr>") collect(child, picture);
    }
}

// Parses the SVG as XML (a fault in it throws) and gathers what the tests look at.
Picture read(const std::string& svg) {
    std::istringstream in(svg);
    pt::ptree tree;
    // read_xml throws on text that is not well-formed, which the tests catch with ASSERT_NO_THROW.
    pt::read_xml(in, tree);
    // get_child throws if the root element is not svg.
    const pt::ptree& root = tree.get_child("svg");
    EXPECT_EQ(root.get<std::string>("<xmlattr>.xmlns"), "http://www.w3.org/2000/svg");
    Picture picture;
    // A viewBox is min-x, min-y, width, height; the two minimums are read and dropped.
    std::istringstream box(root.get<std::string>("<xmlattr>.viewBox"));
    double x0, y0;
    box >> x0 >> y0 >> picture.width >> picture.height;
    picture.fontSize = root.get<double>("<xmlattr>.font-size");
    collect(root, picture);
    return picture;
}

// Matches the class string exactly, so "equity" does not count the "equity held-out" lines.
std::size_t pointsOf(const Picture& picture, const std::string& cssClass) {
    std::size_t n = 0;
    for (const auto& [c, count] : picture.polylines)
        if (c == cssClass) n += count;
    return n;
}

// No two labels share a pixel, and every label and point lies inside the picture.
void expectClearLabels(const Picture& picture, const std::string& what) {
    // Checks every pair once; j starts after i.
    for (std::size_t i = 0; i < picture.labels.size(); ++i) {
        const Box& a = picture.labels[i];
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= picture.width && a.bottom <= picture.height)
            << what << ": \"" << a.text << "\" at " << a.left << "," << a.top << " leaves the picture";
        for (std::size_t j = i + 1; j < picture.labels.size(); ++j) {
            const Box& b = picture.labels[j];
            // Two boxes are apart when one lies wholly to one side of the other on either axis.
            // Touching edges count as apart.
            const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
            EXPECT_TRUE(apart) << what << ": \"" << a.text << "\" overlaps \"" << b.text << "\"";
        }
    }
    // ASSERT leaves the function at the first stray point rather than reporting each one.
    for (const auto& [x, y] : picture.points)
        ASSERT_TRUE(x >= 0 && x <= picture.width && y >= 0 && y <= picture.height) << what << ": point " << x << "," << y;
}

// A price series of the given number of weekdays from January 1990, rising and falling, and
// equity curves over windows of it.
struct ChartFixture {
    // Bars fall only on weekdays. Every price is 20 + 10·sin(i/40) + 0.01·i, so it stays positive
    // over any length used here.
    explicit ChartFixture(std::size_t bars) {
        std::setlocale(LC_MONETARY, "C");
        auto& data = engine.svc().data();
        bg::date day(1990, 1, 1);
        for (std::size_t i = 0; i < bars; ++i) {
            while (day.day_of_week() == bg::Saturday || day.day_of_week() == bg::Sunday) day += bg::days(1);
            auto bar = std::make_shared<qvdata::StockPriceData>();
            bar->date = day;
            bar->open = bar->high = bar->low = bar->close = 20.0 + 10.0 * std::sin(static_cast<double>(i) / 40.0) + i * 0.01;
            data.addBar(bar);
            day += bg::days(1);
        }
        data.setFullRange();
    }

    // A log over window whose equity on bar i is 10000 plus a wave that grows.
    std::unique_ptr<invest::TradeLog> log(qvdata::BarWindow window) {
        auto& s = engine.svc();
        auto log = std::make_unique<invest::TradeLog>(s.config(), s.errors(), s.logger(), s.data(), window);
        // The window is inclusive at both ends, giving one transaction and one equity point per
        // bar.
        for (std::size_t i = window.first; i <= window.last; ++i) {
            const double equity = 10000.0 + 3000.0 * std::sin(static_cast<double>(i) / 70.0) + 2.0 * i;
            log->addTransaction({s.data().getDate(i), invest::OrderType::noOrder, "No order", 0, 0, 0, equity});
        }
        // Profit of 1 unless the curve is empty. The drawdown date is the window's first bar.
        log->setCloseResults(log->equityCurve().empty() ? 0.0 : 1.0, 0.0, s.data().getDate(window.first), 0.0);
        log->compileTrades();
        return log;
    }

    invest::BuyAndHold yardstick(qvdata::BarWindow window) {
        return invest::buyAndHold(engine.svc().config(), engine.svc().data(), window);
    }

    TestEngine engine;
};

} // namespace

TEST(ReportCharts, EquityChartIsWellFormedWithOnePointPerBar) {
    struct Case { std::size_t bars; double heldOutPercent; };
    // One and two bars test the smallest curves, and 15000 bars test size. The held-out
    // percentages run from none to half.
    const Case cases[] = {{1, 0}, {2, 0}, {250, 0}, {250, 20}, {15000, 0}, {15000, 20}, {15000, 50}};
    for (const Case& c : cases) {
        ChartFixture f(c.bars);
        const qvdata::DataContainer& data = f.engine.svc().data();
        // The split gives the searched window, the held-out window, and whether any bars were held
        // out.
        const qvdata::SampleSplit split = qvdata::splitRangeInUse(data, c.heldOutPercent);
        const auto searched = f.log(split.inSample);
        ASSERT_EQ(searched->equityCurve().size(), split.inSample.bars());
        const invest::BuyAndHold searchedYardstick = f.yardstick(split.inSample);
        std::unique_ptr<invest::TradeLog> heldOut;
        invest::BuyAndHold heldOutYardstick;
        if (split.hasHeldOut) {
            heldOut = f.log(split.heldOut);
            heldOutYardstick = f.yardstick(split.heldOut);
        }
        const std::string what = std::to_string(c.bars) + " bars, " + std::to_string(c.heldOutPercent) + " % held out";
        // Arguments: the searched log and its yardstick, then the held-out log and yardstick or
        // nulls, the opening balance, the data start index and the dates in use.
        const std::string svg = results::equityChartSvg(
            {*searched, &searchedYardstick, heldOut.get(), heldOut ? &heldOutYardstick : nullptr,
             invest::openingBalance(f.engine.svc().config()), data.dataStartIndex, data.datesInUse()});
        Picture picture;
        ASSERT_NO_THROW(picture = read(svg)) << what << "\n" << svg.substr(0, 2000);
        EXPECT_EQ(picture.width, results::reportChartWidth) << what;
        // Searched and held-out points together give one point per bar of the whole range.
        EXPECT_EQ(pointsOf(picture, "equity") + pointsOf(picture, "equity held-out"), c.bars) << what;
        EXPECT_EQ(pointsOf(picture, "equity held-out"), split.hasHeldOut ? split.heldOut.bars() : 0u) << what;
        EXPECT_EQ(pointsOf(picture, "yardstick") + pointsOf(picture, "yardstick held-out"), c.bars) << what;
        EXPECT_EQ(picture.bands, split.hasHeldOut ? 2u : 0u) << what; // the shading and its key
        std::vector<std::string> texts;
        for (const Box& b : picture.labels) texts.push_back(b.text);
        for (const char* key : {"Best system", "Buy and hold"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), key), texts.end()) << what << ": no " << key;
        // The held-out key label appears exactly once when there is a held-out part, and otherwise
        // never.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Held out of the search"), split.hasHeldOut ? 1 : 0) << what;
        expectClearLabels(picture, what);
        if (c.bars >= 250) {
            // Dates along the bottom and values up the side, a few of each at least.
            const auto dates = std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
                // A date label here is six characters, with a space at index 3 followed by a
                // digit.
                return t.size() == 6 && t[3] == ' ' && std::isdigit(static_cast<unsigned char>(t[4]));
            });
            EXPECT_GE(dates, 3) << what;
            // Value labels hold only digits and minus signs.
            EXPECT_GE(std::count_if(texts.begin(), texts.end(),
                                    [](const std::string& t) { return t.find_first_not_of("-0123456789") == std::string::npos; }),
                      3)
                << what;
        }
        // Tenths at most, so a long curve stays small: some 12 characters a point.
        if (c.bars == 15000) {
            // Two curves of 15000 points at about 13 characters each bound the whole SVG at
            // 390000.
            EXPECT_LT(svg.size(), 2 * 15000 * 13u) << what;
        }
    }
}

TEST(ReportCharts, HeldOutEquityGoesOnFromTheSearchedCurve) {
    ChartFixture f(250);
    const qvdata::DataContainer& data = f.engine.svc().data();
    const qvdata::SampleSplit split = qvdata::splitRangeInUse(data, 20);
    const auto searched = f.log(split.inSample);
    const auto heldOut = f.log(split.heldOut);
    const double balance = invest::openingBalance(f.engine.svc().config());
    const std::string svg = results::equityChartSvg(
        {*searched, nullptr, heldOut.get(), nullptr, balance, data.dataStartIndex, data.datesInUse()});
    const Picture picture = read(svg);
    // The held-out line is the fresh account's curve times the searched end over the balance:
    // its first point's height matches the searched points' scale.
    ASSERT_EQ(picture.points.size(), 250u);
    // The last searched point and the first held-out point sit next to each other in points.
    const auto& lastSearched = picture.points[split.inSample.bars() - 1];
    const auto& firstHeldOut = picture.points[split.inSample.bars()];
    // For example, a searched end of 12000 over a balance of 10000 with a held-out start of 10100
    // puts the first held-out point at 12120.
    const double expectedValue = heldOut->equityCurve().front() * searched->equityCurve().back() / balance;
    const double searchedValue = searched->equityCurve().back();
    // Heights are linear in values: compare the step between the two points with the values'.
    const double low = *std::min_element(searched->equityCurve().begin(), searched->equityCurve().end());
    // SVG y grows downward, so the largest y among the searched points is the lowest value.
    const auto lowPoint = std::max_element(picture.points.begin(), picture.points.begin() + split.inSample.bars(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
    // Pixels per unit of value: the height from the low point to the last searched point, over the
    // gap between those two values.
    const double pixelsPerValue = (lowPoint->second - lastSearched.second) / (searchedValue - low);
    // The 0.2 allows for coordinates rounded to tenths.
    EXPECT_NEAR(lastSearched.second - firstHeldOut.second, (expectedValue - searchedValue) * pixelsPerValue, 0.2);
    EXPECT_GT(firstHeldOut.first, lastSearched.first);
}

TEST(ReportCharts, ProgressChartMarksTheGenerationThatFoundTheBest) {
    struct Case { int generations; int bestFound; };
    const Case cases[] = {{1, 0}, {4, 3}, {30, 12}, {500, 499}, {500, -1}, {3000, 5}};
    for (const Case& c : cases) {
        genprg::SearchHistory history;
        for (int g = 0; g < c.generations; ++g)
            history.generations.push_back({g, 1000.0 * std::min(g, c.bestFound < 0 ? g : c.bestFound) + 50000.0,
                                           -20000.0 + 7.0 * g, 12, 14});
        // A negative bestFound marks no generation, so no mark label is expected.
        history.bestFound = c.bestFound;
        const std::string what = std::to_string(c.generations) + " generations, best in " + std::to_string(c.bestFound);
        Picture picture;
        ASSERT_NO_THROW(picture = read(results::progressChartSvg(history))) << what;
        EXPECT_EQ(pointsOf(picture, "best"), static_cast<std::size_t>(c.generations)) << what;
        EXPECT_EQ(pointsOf(picture, "worst"), static_cast<std::size_t>(c.generations)) << what;
        const std::string mark = "Best found in generation " + std::to_string(c.bestFound);
        const bool marked = std::any_of(picture.labels.begin(), picture.labels.end(),
                                        [&](const Box& b) { return b.text == mark; });
        EXPECT_EQ(marked, c.bestFound >= 0) << what;
        expectClearLabels(picture, what);
    }
    // An empty history gives no SVG at all.
    EXPECT_EQ(results::progressChartSvg({}), "");
}

TEST(ReportCharts, NumbersInTenthsWithAPoint) {
    EXPECT_EQ(results::svgNumber(12.345), "12.3");
    // Rounded to tenths, −0.04 becomes 0 and is written without a minus sign.
    EXPECT_EQ(results::svgNumber(-0.04), "0");
    EXPECT_EQ(results::svgNumber(-7.06), "-7.1");
    EXPECT_EQ(results::svgNumber(400.0), "400");
    // NaN is written as 0.
    EXPECT_EQ(results::svgNumber(std::nan("")), "0");
    // Numbers never take the locale's decimal comma.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // The check runs only where that locale exists; elsewhere setlocale returns null and it is
    // skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(results::svgNumber(1.5), "1.5");
        std::setlocale(LC_NUMERIC, before.c_str());
    }
}
