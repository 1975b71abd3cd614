#pragma once
// The HTML report's pictures as inline SVG: the best system's equity beside buying and holding
// (the bars held out of the search shaded), and the search's progress by generation.
#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace genprg {
struct SearchHistory;
}
namespace invest {
class TradeLog;
struct BuyAndHold;
} // namespace invest

namespace results {

// The charts' view boxes, in the units of their font size (svgFontSize).
constexpr int reportChartWidth = 960;
constexpr int equityChartHeight = 400;
constexpr int progressChartHeight = 300;

struct EquityChartData {
    const invest::TradeLog& searched;
    const invest::BuyAndHold* buyAndHold = nullptr;
    // With bars held out of the search: the replay on them and buying and holding over them.
    const invest::TradeLog* heldOut = nullptr;
    const invest::BuyAndHold* heldOutBuyAndHold = nullptr;
    double startingBalance = 0.0;
    // The range in use: the index of its first bar and the dates of all its bars.
    std::size_t firstBar = 0;
    const std::vector<boost::gregorian::date>& dates;
};

// The equity chart: one point per bar of each line, the held-out part drawn on from the searched
// one as the program's chart draws it. Empty when the searched curve is.
std::string equityChartSvg(const EquityChartData& data);

// The best and the worst fitness of every generation, the generation that found the best marked.
// Empty without generations.
std::string progressChartSvg(const genprg::SearchHistory& history);

} // namespace results
