#include "results/EquityPage.h"

#include "app/Accessible.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "app/DataUtility.h"
#include "invest/BuyAndHold.h"
#include "invest/OpeningBalance.h"
#include "invest/TradeLog.h"
#include "results/EquityChart.h"
#include "results/HeldOutCurve.h"

#include <wx/sizer.h>

namespace qvpages {

EquityPage::EquityPage(wxWindow* parent, app::Services& services) : NotebookPages(parent, services) {
    chart_ = new EquityChart(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(chart_, wxSizerFlags(10).Expand().Border(wxALL, 5));
    SetSizer(column);
    qvgui::setAccessibleName(*chart_, "Equity chart", summary(shown()));
}

namespace {
const wxColour systemColour(0, 0, 255);
const wxColour yardstickColour(128, 128, 128);

EquityChart::Line equityLine(const std::shared_ptr<const invest::TradeLog>& log, double firstX) {
    return {std::shared_ptr<const std::vector<double>>(log, &log->equityCurve()), firstX, systemColour, 2.0,
            "Best system"};
}

EquityChart::Line yardstickLine(const std::shared_ptr<const invest::BuyAndHold>& b, double firstX) {
    return {std::shared_ptr<const std::vector<double>>(b, &b->equity), firstX, yardstickColour, 1.5, "Buy and hold"};
}

// A held-out curve drawn on from where the searched one ends.
EquityChart::Line rebased(EquityChart::Line line, double searchedEnd, double startingBalance) {
    if (!line.values) return line;
    line.values = std::make_shared<const std::vector<double>>(
        results::rebasedHeldOut(*line.values, searchedEnd, startingBalance));
    return line;
}
} // namespace

void EquityPage::showResults(const genprg::GenSnapshot& snapshot) {
    if (!snapshot.bestTradeLog) {
        chart_->show(nullptr, {});
        qvgui::setAccessibleName(*chart_, "Equity chart", summary(snapshot));
        return;
    }
    // The dates of the curves' bars: the range in use, which no search changes; each curve starts
    // at the first bar of its part of it.
    const qvdata::DataContainer& data = services().data();
    const auto x = [&data](std::size_t bar) { return static_cast<double>(bar - data.dataStartIndex); };
    std::vector<EquityChart::Line> lines{equityLine(snapshot.bestTradeLog, x(snapshot.bestTradeLog->window().first))};
    if (snapshot.buyAndHold) lines.push_back(yardstickLine(snapshot.buyAndHold, x(snapshot.buyAndHold->window.first)));
    double heldOutFrom = -1.0;
    if (snapshot.outOfSampleTradeLog) {
        const double balance = invest::openingBalance(config());
        const auto& searched = snapshot.bestTradeLog->equityCurve();
        heldOutFrom = x(snapshot.outOfSampleTradeLog->window().first);
        // The yardstick before the system's line, which is drawn over it.
        if (snapshot.outOfSampleBuyAndHold && snapshot.buyAndHold)
            lines.push_back(rebased(yardstickLine(snapshot.outOfSampleBuyAndHold, heldOutFrom),
                                    snapshot.buyAndHold->finalEquity, balance));
        lines.push_back(rebased(equityLine(snapshot.outOfSampleTradeLog, heldOutFrom),
                                searched.empty() ? 0.0 : searched.back(), balance));
    }
    chart_->showLines(std::move(lines), data.datesInUse(), heldOutFrom);
    qvgui::setAccessibleName(*chart_, "Equity chart", summary(snapshot));
}

// What the chart shows, for a screen reader.
wxString EquityPage::summary(const genprg::GenSnapshot& snapshot) const {
    wxString text = "Displays the equity during the trading period.";
    const invest::TradeLog* log = snapshot.bestTradeLog.get();
    if (!log || log->equityCurve().empty()) return text + " No results yet.";
    const auto money = [this](double amount) { return wxString::FromUTF8(util().currencyText(amount)); };
    const qvdata::DataContainer& data = services().data();
    const auto date = [&data](std::size_t bar) {
        const auto d = data.getDate(bar);
        return wxString::FromUTF8(app::DataUtility::longDateText(d.year(), d.month(), d.day()));
    };
    text += " From " + date(log->window().first) + " to " + date(log->window().last) + ": lowest " +
            money(log->lowestEquity()) + ", highest " + money(log->highestEquity()) + ", last " +
            money(log->equityCurve().back()) + ".";
    if (snapshot.buyAndHold) text += " Buying and holding ends at " + money(snapshot.buyAndHold->finalEquity) + ".";
    if (const invest::TradeLog* out = snapshot.outOfSampleTradeLog.get(); out && !out->equityCurve().empty()) {
        text += " Held out of the search, shaded: from " + date(out->window().first) + " to " +
                date(out->window().last) + ", the system ends at " + money(out->equityCurve().back());
        if (snapshot.outOfSampleBuyAndHold)
            text += ", buying and holding at " + money(snapshot.outOfSampleBuyAndHold->finalEquity);
        text += ".";
    }
    return text;
}

} // namespace qvpages
