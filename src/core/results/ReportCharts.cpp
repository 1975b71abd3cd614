/*
 * Draws the report's two charts as SVG text. Each builds a list of Curves, takes a view from
 * viewOf that fits all of them, and lays out the axes with layoutChart and the SVG text measure.
 * It then feeds SvgChart its band, lines, marker, axes and legend. The order of the Curve list is
 * the drawing order, so later lines lie over earlier ones. Curves point into local vectors, which
 * must outlive the drawing.
 */
#include "results/ReportCharts.h"

#include "genprog/SearchHistory.h"
#include "invest/BuyAndHold.h"
#include "invest/TradeLog.h"
#include "results/HeldOutCurve.h"
#include "results/SvgChart.h"

#include <algorithm>

namespace results {

namespace {

const char* const systemColour = "#0000ff";
const char* const yardstickColour = "#808080";
const char* const heldOutFill = "#ffe4b5";
const char* const worstColour = "#c80000";
const char* const markerColour = "#006400";

// Room above the plot for the legend's row.
ChartMargins chartMargins() {
    ChartMargins margins;
    // "Mg" measures a capital and a descender, so the legend row above the plot holds the tallest
    // text.
    margins.top = static_cast<int>(svgTextExtent("Mg").height) + 14;
    margins.right = 12;
    return margins;
}

struct Curve {
    const std::vector<double>* values;
    double firstX;
    const char* colour;
    double width;
    const char* cssClass;
};

// The view that holds every curve whole, as the program's chart fits its lines.
ChartView viewOf(const std::vector<Curve>& curves, double lastX) {
    // x spans at least 0 to 1, so a one-point view does not collapse. y starts empty, so with no
    // values hasValues stays false.
    ChartView view{0.0, std::max(1.0, lastX), 0.0, 0.0};
    bool any = false;
    for (const Curve& c : curves) {
        if (c.values->empty()) continue;
        // A curve's own x offset does not matter here; only its values set the range.
        const ValueRange range = equityRange(*c.values, 0.0, static_cast<double>(c.values->size() - 1));
        // The first non-empty curve sets the range outright, so zero is never pulled in; e.g.
        // ranges 9990 to 10100 and 8991 to 11110 give 8991 to 11110.
        view.yLow = any ? std::min(view.yLow, range.low) : range.low;
        view.yHigh = any ? std::max(view.yHigh, range.high) : range.high;
        any = true;
    }
    return view;
}

} // namespace

std::string equityChartSvg(const EquityChartData& data) {
    const std::vector<double>& searched = data.searched.equityCurve();
    // HTMLReport shows an empty result as "No bars to draw."
    if (searched.empty() || data.dates.empty()) return {};
    // Bar indices are absolute; subtracting firstBar gives the position among the dates, e.g. bar
    // 300 with firstBar 250 lands at x 50.
    const auto x = [&data](std::size_t bar) { return static_cast<double>(bar) - static_cast<double>(data.firstBar); };

    // Buying and holding first, so the system's line is drawn over it.
    std::vector<Curve> curves;
    std::vector<double> heldOutSystem, heldOutYardstick;
    // -1 stands for no held-out part, tested below as heldOutFrom >= 0.
    double heldOutFrom = -1.0;
    if (data.buyAndHold)
        curves.push_back({&data.buyAndHold->equity, x(data.buyAndHold->window.first), yardstickColour, 1.5, "yardstick"});
    if (data.heldOut) {
        heldOutFrom = x(data.heldOut->window().first);
        // The held-out yardstick continues from the searched yardstick's final equity, so it needs
        // both.
        if (data.heldOutBuyAndHold && data.buyAndHold) {
            heldOutYardstick =
                rebasedHeldOut(data.heldOutBuyAndHold->equity, data.buyAndHold->finalEquity, data.startingBalance);
            curves.push_back({&heldOutYardstick, heldOutFrom, yardstickColour, 1.5, "yardstick held-out"});
        }
        // The held-out system line continues from the last value of the searched curve.
        heldOutSystem = rebasedHeldOut(data.heldOut->equityCurve(), searched.back(), data.startingBalance);
    }
    curves.push_back({&searched, x(data.searched.window().first), systemColour, 2.0, "equity"});
    if (data.heldOut) curves.push_back({&heldOutSystem, heldOutFrom, systemColour, 2.0, "equity held-out"});

    // The x range comes from the dates in use, so the axis spans all of them even where the curves
    // are shorter.
    const ChartView view = viewOf(curves, static_cast<double>(data.dates.size() - 1));
    const ChartLayout layout =
        layoutChart(reportChartWidth, equityChartHeight, view, data.dates, svgTextExtent, chartMargins());
    SvgChart chart(layout, "Equity of the best system by date");
    std::vector<SvgChart::LegendEntry> key{{"Best system", systemColour, false}};
    if (data.buyAndHold) key.push_back({"Buy and hold", yardstickColour, false});
    if (heldOutFrom >= 0) {
        // The band starts halfway between the last searched bar and the first held-out one.
        chart.band(heldOutFrom - 0.5, heldOutFill, "Held out");
        key.push_back({"Held out of the search", heldOutFill, true});
    }
    // The lines come after the band, so the band lies beneath them.
    for (const Curve& c : curves) chart.line(*c.values, c.firstX, c.colour, c.width, c.cssClass);
    chart.axis(layout.values, true);
    chart.axis(layout.dates, false);
    chart.legend(key);
    return chart.text();
}

std::string progressChartSvg(const genprg::SearchHistory& history) {
    // No generations gives an empty string, and HTMLReport then leaves the section out.
    if (history.generations.empty()) return {};
    std::vector<double> best, worst;
    for (const auto& g : history.generations) {
        best.push_back(g.best);
        worst.push_back(g.worst);
    }
    // The worst line first, so the best is drawn over it.
    const std::vector<Curve> curves{{&worst, 0.0, worstColour, 1.5, "worst"}, {&best, 0.0, systemColour, 2.0, "best"}};
    const ChartView view = viewOf(curves, static_cast<double>(best.size() - 1));
    const ChartLayout layout =
        layoutChart(reportChartWidth, progressChartHeight, view, {}, svgTextExtent, chartMargins());
    SvgChart chart(layout, "Best and worst fitness by generation");
    for (const Curve& c : curves) chart.line(*c.values, c.firstX, c.colour, c.width, c.cssClass);
    // A bestFound below zero or past the last generation draws no marker and adds no legend entry.
    const bool marked = history.bestFound >= 0 && history.bestFound < static_cast<int>(best.size());
    if (marked)
        chart.marker(history.bestFound, markerColour, "Best found in generation " + std::to_string(history.bestFound));
    chart.axis(layout.values, true);
    // layoutChart got no dates, so the bottom axis is a count of generations from countAxis.
    chart.axis(countAxis(layout, svgTextExtent), false);
    std::vector<SvgChart::LegendEntry> key{{"Best fitness", systemColour, false}, {"Worst fitness", worstColour, false}};
    if (marked) key.push_back({"Generation of the best system", markerColour, false, true});
    chart.legend(key);
    return chart.text();
}

} // namespace results
