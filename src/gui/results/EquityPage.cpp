/*
 * Builds the equity page around one chart that fills it. On each publication it passes the best
 * trade log and the dates of the range in use to the chart, then updates the chart's accessible
 * name with a summary of the same publication.
 */
#include "results/EquityPage.h"

#include "app/Accessible.h"
#include "app/Services.h"
#include "data/DataContainer.h"
#include "invest/TradeLog.h"
#include "results/EquityChart.h"

#include <wx/sizer.h>

namespace qvpages {

EquityPage::EquityPage(wxWindow* parent, app::Services& services) : NotebookPages(parent, services) {
    chart_ = new EquityChart(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(chart_, wxSizerFlags(10).Expand().Border(wxALL, 5));
    SetSizer(column);
    // The first accessible name summarises the publication the base shows at construction.
    qvgui::setAccessibleName(*chart_, "Equity chart", summary(shown()));
}

void EquityPage::showResults(const genprg::GenSnapshot& snapshot) {
    // The dates of the curve's bars: the range in use, which no search changes.
    std::vector<boost::gregorian::date> dates;
    // Dates are read only when there is a log; a null log with no dates shows the bare axes.
    if (snapshot.bestTradeLog) dates = services().data().datesInUse();
    chart_->show(snapshot.bestTradeLog, std::move(dates));
    qvgui::setAccessibleName(*chart_, "Equity chart", summary(snapshot));
}

// What the chart shows, for a screen reader.
wxString EquityPage::summary(const genprg::GenSnapshot& snapshot) const {
    wxString text = "Displays the equity during the trading period.";
    const invest::TradeLog* log = snapshot.bestTradeLog.get();
    if (!log || log->equityCurve().empty()) return text + " No results yet.";
    // Amounts are shown as currency text.
    const auto money = [this](double amount) { return wxString::FromUTF8(util().currencyText(amount)); };
    const qvdata::DataContainer& data = services().data();
    return text + " From " + wxString::FromUTF8(data.startDateTextInUse()) + " to " +
           wxString::FromUTF8(data.endDateTextInUse()) + ": lowest " + money(log->lowestEquity()) + ", highest " +
           money(log->highestEquity()) + ", last " + money(log->equityCurve().back()) + ".";
}

} // namespace qvpages
